#pragma once
#include <string>

#include "model/ClosedFormPressure.h"
#include "model/RunState.h"
#include "study/LoadControlledGap.h"

namespace vantrel {

// A load-controlled gap on the model's exact (continuous) solution: the
// minimum gap at which the closed-form load of the same gap shape equals the
// load asked for. The grid's load has errors of several per cent and stops
// rising at small gaps, where the model goes on carrying more; solving on
// the continuous load gives the model's own answer, and the grid is then run
// once at that gap beside it.
//
// Every evaluation reads the texts as a run reads them (ReadParameters, the
// gap's text ShortestText(v) in place), so that the found text, typed as the
// gap, gives back the same continuous load to the last bit. The gaps
// searched are the grid search's: SmallestGapCm to the bead width.

// The search ends at a gap whose continuous load lies within this part of
// the load asked for. The closed form holds its value to a few units in the
// last place of a double, and the load changes by at most about twice the
// gap's relative step, so the neighbouring doubles of a gap always reach it.
inline constexpr double ContinuousLoadRelativeTolerance = 1e-12;

struct ContinuousGapForLoadOutcome {
    GapForLoadStatus status = GapForLoadStatus::Found;
    // InputRefused: the run's refusal; Failed: the floating-point fault's
    // message (an evaluation beyond a double's range).
    std::string message;
    InputRefusal refusal;  // InputRefused: which input and why
    CalculationFault fault = CalculationFault::None;  // Failed: the fault and its likely cause
    std::string likelyCause;

    // The texts with the found gap in place (Found), or with the smallest
    // gap's text (the others), so that a run of them refuses or fails the
    // way the inputs do.
    InputTexts texts;
    std::string gapText;  // Found: the found gap's text, in the run's unit
    double gap = 0;       // its value
    RunParameters parameters;      // the found texts as a run reads them (Found)
    ContinuousSolution solution;   // of those parameters: Hp cm, Pmax Pa, xPmax cm, load N/m
    bool withinTolerance = false;  // the solution's load lies within the tolerance

    // The ends of the range, in the run's unit, and the continuous loads
    // there (N/m): the largest at the smallest gap.
    double smallestGap = 0;
    double largestGap = 0;
    double loadAtSmallestGap = 0;
    double loadAtLargestGap = 0;

    int evaluations = 0;  // closed-form solutions taken
};

ContinuousGapForLoadOutcome FindContinuousGapForLoad(const GapForLoadRequest& request);

// The message of a load that no gap carries on the continuous solution:
// "No gap from 0.0001 to 5 mm carries 20 N/m on the continuous solution:
// the range carries 0.00157 to 10.2 N/m."
std::string NotCarriedText(const ContinuousGapForLoadOutcome& found, UnitMode unit, double load, NumberStyle style);

}  // namespace vantrel
