#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/ColourInputs.h"
#include "quantities/ContinuousFigures.h"
#include "quantities/InputTexts.h"
#include "quantities/Figures.h"
#include "quantities/ModelQuantities.h"
#include "model/RunError.h"
#include "run/InputRefusal.h"
#include "study/SolveOn.h"

namespace vantrel {

// Design for a target: which value of one input gives a run whose Hp, Q,
// Pmax, load or coat weight equals a target? The range of the input is scanned, every
// change of side of the target between neighbouring scan points is refined
// with the same root finder as a load-controlled run (RefineBracket), and
// every solution is a text that, run again, reproduces its values.
//
// Scan: the range is cut into DesignScanSteps equal steps, or steps of
// equal ratio when both ends are positive and one is more than ten times
// the other (gaps, speeds and viscosities are compared by ratio). The
// model's quantities follow smooth trends along each input, which cross a
// target far fewer times than once a step: the designs of
// docs/validation.md find the same trend solutions at 256 steps as at 4096
// and 16384. The grid adds small jumps (the land's corner passing a node,
// the pressure solver's end test on short beads), which can cross the
// target several times within a degree or two; the scan finds at least one
// crossing in each stretch the trend crosses, not every one. A target
// inside a jump gives the nearer side of it, marked as not within the
// tolerance.
//
// This is the design on the grid (SolveOn::Grid). The design on the
// model's continuous solution, which has no jumps and finds every crossing
// of its smooth trend, is SolveContinuousDesign (study/ContinuousDesign.h);
// SolveDesignOn (study/DesignOn.h) takes the one the request asks for.

inline constexpr int DesignScanSteps = 256;
// The steps of the scan on the continuous solution (study/ContinuousDesign.h).
inline constexpr int ContinuousDesignScanSteps = 1024;

// A solution's quantity lies within this part of the target; see
// LoadRelativeTolerance for why it is reachable.
inline constexpr double TargetRelativeTolerance = 1e-9;

enum class DesignInput { BeadWidth, MinimumGap, BladeThickness, BladeAngle, SurfaceSpeed, Viscosity, Load };


struct DesignRequest {
    UnitMode unit = UnitMode::Millimetre;
    InputTexts texts;  // the inputs that are not varied, as typed
    // Every run finds its gap for `load` (N/m) instead of reading the gap's
    // text; implied when the load is the varied input.
    bool loadControlled = false;
    double load = 0;
    DesignInput vary = DesignInput::BladeAngle;
    double from = 0;  // the varied input's range, in the run's unit (N/m for the load)
    double to = 0;
    Figure target = Figure::Hp;  // one that IsDesignTarget
    double targetValue = 0;  // in the run's unit: Hp mm or cm, Q mm3/s.mm or cm3/s.cm, Pmax Pa, load N/m, g/m2
    // The coating colour, for the coat weights of every run (a coat weight
    // as the target needs what it is formed from: CheckDesignRequest).
    ColourProperties colour;
    // How the texts are written and read, the varied input's among them.
    NumberStyle style;
    int scanSteps = DesignScanSteps;
    unsigned workers = 0;  // threads; 0: one per core
    // What SolveDesignOn solves on (study/DesignOn.h); SolveDesign itself is
    // the grid's, SolveContinuousDesign the continuous solution's
    // (study/ContinuousDesign.h), with its own steps.
    SolveOn on = SolveOn::Continuous;
    int continuousScanSteps = ContinuousDesignScanSteps;
    // A design for a figure of the continuous models beside the grid (the
    // flexible blade's Hp, say), solved on the models themselves
    // (continuous/ModelDesign.h): the models and their inputs' texts, the
    // target in place of `target`, and the model input varied in place of
    // `vary` when one is (nothing: `vary` is a grid input).
    ModelChoice models;
    std::optional<ModelQuantity> modelTarget;
    std::optional<ModelInput> modelVary;
};

struct DesignSolution {
    InputTexts texts;         // the texts of the solution's run, the found gap in place under a load
    std::string variedText;   // the varied input's text (the load's for the load)
    double varied = 0;        // its value
    double achieved = 0;      // the target quantity of the run
    bool withinTolerance = false;
    RunFigures figures;

    // On the continuous solution: `achieved` and withinTolerance are the
    // continuous solution's, `continuous` its figures at the solution's
    // texts, and `figures` those of the grid's one run of the same texts
    // (when gridSolved; else gridMessage says why that run did not solve).
    // On the grid SolveDesignOn fills `continuous` too.
    SolveOn on = SolveOn::Grid;
    ContinuousFigures continuous;
    bool gridSolved = true;
    std::string gridMessage;
};

enum class DesignStatus {
    Solved,        // at least one solution
    OutOfReach,    // the solved scan points do not cross the target (see reachedMin, reachedMax)
    InputRefused,  // no scan point could be run: the first one's refusal
    Failed,        // no scan point could be run: the first one's error
};

struct DesignOutcome {
    DesignStatus status = DesignStatus::OutOfReach;
    std::string message;                   // InputRefused, Failed: the run's message
    std::vector<DesignSolution> solutions;  // in increasing order of the varied input
    // The least and greatest quantity over the solved scan points, when any
    // scan point solved.
    bool anyPointSolved = false;
    double reachedMin = 0;
    double reachedMax = 0;
    int scanPoints = 0;
    // Scan points (and refinements) whose run was refused, failed or, under a
    // load, found no gap; the first one's value and message.
    int unsolvedPoints = 0;
    double firstUnsolvedAt = 0;
    std::string firstUnsolvedMessage;
    InputRefusal firstUnsolvedRefusal;  // when that point's inputs were refused: which and why
    // When that point's calculation faulted: the fault and its likely cause.
    CalculationFault firstUnsolvedFault = CalculationFault::None;
    std::string firstUnsolvedCause;
    int runs = 0;
    // On the continuous solution: scanPoints counts the scan's points (its
    // steps' ends, midpoints and located extrema), `runs` the grid's runs
    // at the solutions, and these the closed-form evaluations and the
    // extrema located.
    SolveOn on = SolveOn::Grid;
    int evaluations = 0;
    int extrema = 0;
};

DesignOutcome SolveDesign(const DesignRequest& request);

// What a test may change in a design: every scan point run (the plain form
// that the scan on the pass model is held to), or the model's margins
// widened by a factor, so that more points are run.
struct DesignSeams {
    bool everyPointRun = false;
    long double marginScale = 1;
};
DesignOutcome SolveDesign(const DesignRequest& request, const DesignSeams& seams);

}  // namespace vantrel
