#pragma once
#include <ostream>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "run/LoadControlledGap.h"

namespace vantrel {

// What `run` prints under the report's four summary lines: the blade load,
// under a load the gap found for it (its text, as it could be typed), and
// the grid's differences from the continuous solution when one exceeds 1 %,
// and where the thin-film model is stretched (ValidityNotes), with numbers
// in `style`.
//   Blade Load F (N/m)                    =  1.4273E-01
void PrintRunSummaryExtras(const RunState& state, const GapForLoadOutcome* loadSearch, NumberStyle style,
                           std::ostream& out);

}  // namespace vantrel
