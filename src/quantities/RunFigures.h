#pragma once
#include <string>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// The figures of a solved run in the run's unit (mm or cm, mm3/s.mm or
// cm3/s.cm, Pa, N/m), with the continuous solution of the same conditions
// beside the grid's values, for the command line, the sweep rows and the
// design solutions; quantities/Figures.h names each of them. Each scaled value is formed at extended precision and
// stored as a double, as the report and the sweep rows scale them. The
// coat weights come from the colour's properties, which are no input of the
// run: FiguresOf leaves them unknown, WithCoatWeights fills them in.
struct RunFigures {
    double Q = 0;
    double Hp = 0;
    double HpRatio = 0;
    double Pmax = 0;   // Pa
    double xPmax = 0;
    double Load = 0;   // N/m, BladeLoad

    double HpContinuous = 0;
    double PmaxContinuous = 0;   // Pa
    double xPmaxContinuous = 0;
    double LoadContinuous = 0;   // N/m

    // The coat weights on the web (g/m2) of the wet colour and of its
    // solids, from the grid's Hp and from the continuous solution's. A run
    // knows them only as far as the colour's density and solids are given
    // (WithCoatWeights): the flags say which were, and FigureKnown which
    // figures that makes known; the others stay 0.
    double CoatWeight = 0;
    double DryCoatWeight = 0;
    double CoatWeightContinuous = 0;
    double DryCoatWeightContinuous = 0;
    bool densityGiven = false;
    bool solidsGiven = false;

    // How much the gap grows across one grid spacing where it is smallest,
    // relative to it: tan(theta) * NodeSpacing / H0. It sets the size of the
    // grid's differences from the continuous solution.
    double SlopeRatio = 0;
    // How many grid spacings the wedge and the land span: where either is
    // short the grid resolves its part of the pressure coarsely, with
    // differences of the order of one spacing over that length.
    double WedgeSpacings = 0;
    double LandSpacings = 0;
};

// From a run state that SolveConditions (or a run) has solved.
RunFigures FiguresOf(const RunState& state);
// Only the figures that the solve gives before P/Pmax is formed (Q, Hp,
// HpRatio, Pmax, xPmax), for a run that failed there; the others stay 0.
RunFigures SolvedFiguresOf(const RunState& state);

// (grid - continuous) / continuous; 0 when the continuous value is 0 (a
// bead on the land alone carries no pressure on either).
double RelativeDifference(double grid, double continuous);

// A relative difference as the run's lines write it, with one decimal
// and its sign: 0.0463 gives "+4.6 %", -0.35 "-35.0 %".
std::string PercentText(double relative, NumberStyle style);

// The sentence that names the cause of the grid's differences from the
// continuous solution: the largest of the wedge's opening within one
// spacing (SlopeRatio), one spacing over the wedge's length and one over
// the land's.
std::string GridDifferenceCause(const RunFigures& figures, NumberStyle style);

// The lines a run prints under its summary when the grid's Hp, Pmax or load
// differ from the continuous solution by more than `threshold` (relative):
// one line with the differences and one sentence on their cause
// (GridDifferenceCause). Empty when
// every difference is within it. Numbers are written in `style`.
//   "Grid against continuous solution: Pmax +4.6 %, load +3.4 %"
std::vector<std::string> AccuracyLines(const RunFigures& figures, NumberStyle style, double threshold = 0.01);

}  // namespace vantrel
