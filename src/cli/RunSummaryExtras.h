#pragma once
#include <ostream>

#include "frontend/LoadOption.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// What `run` prints under the report's four summary lines: the blade load;
// under a load the gap found for it (its text, as it could be typed), and,
// when it was found on the continuous solution, the continuous and the
// grid's figures at that gap side by side (ContinuousLoadLines); the grid's
// differences from the continuous solution when one exceeds 1 % (on the
// continuous solution only their cause, the table holding the
// differences); and where the thin-film model is stretched
// (ValidityNotes), with numbers in `style`.
//   Blade Load F (N/m)                    =  1.4273E-01
void PrintRunSummaryExtras(const RunState& state, const LoadOptionOutcome* loadSearch, NumberStyle style,
                           std::ostream& out);

}  // namespace vantrel
