#pragma once
#include <ostream>

#include "frontend/LoadOption.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/ColourInputs.h"

namespace vantrel {

// What `run` prints under the report's four summary lines: the blade load;
// under a load the gap found for it (its text, as it could be typed), and,
// when it was found on the continuous solution, the continuous and the
// grid's figures at that gap side by side (ContinuousLoadLines); the grid's
// differences from the continuous solution when one exceeds 1 % (on the
// continuous solution only their cause, the table holding the
// differences); and where the thin-film model is stretched
// (ValidityNotes, with the colour's density when it is given), with
// numbers in `style`. The coat weights that the colour's properties give
// follow the blade load.
//   Blade Load F (N/m)                    =  1.4273E-01
//   Wet Coat Weight (g/m2)                =  16.77
void PrintRunSummaryExtras(const RunState& state, const LoadOptionOutcome* loadSearch, NumberStyle style,
                           std::ostream& out, const ColourProperties& colour = {});

}  // namespace vantrel
