#pragma once
#include <string>

#include "model/RunContext.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "run/SolveConditions.h"
#include "study/SolveOn.h"

namespace vantrel {

// What a sweep point under a blade load ran: the grid run at the gap that
// carries the load, or why there is none.
struct SweepPointUnderLoad {
    // Of the grid run at the found gap; otherwise the reason there is none:
    // the load's or the inputs' refusal (InputRefused), a load no gap of
    // the model's range carries (InputRefused, with the loads the range
    // carries), or a fault of the search (Failed).
    ConditionsOutcome outcome;
    // The texts the point ran: the found gap's text in place of the load's,
    // or an empty gap when no gap was found.
    InputTexts texts;
    bool notCarried = false;
};

// A point of a sweep under a load: `pointTexts` holds the load asked (N/m,
// read in `style`) where the gap's text stands, since a load takes the gap's
// place. Its gap is the one whose continuous load equals it
// (FindContinuousGapForLoad) or, on the grid, whose grid run carries it
// (FindGapForLoad), as `run --load` finds it; the grid is then run at that
// gap's text, so that the point's figures are those of a run of the texts,
// the continuous ones beside them. `state` then holds that run.
SweepPointUnderLoad SolveUnderLoad(RunState& state, UnitMode unit, const InputTexts& pointTexts, NumberStyle style,
                                   SolveOn on, RunContext& context);

}  // namespace vantrel
