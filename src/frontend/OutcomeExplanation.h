#pragma once
#include <ostream>
#include <string>

#include "model/RunState.h"
#include "run/CalculationRun.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// The option that sets an input: "--bead-width", "--gap", ...
const char* OptionOf(InputField field);

// The line that follows a run's own message and says what was wrong:
// which option's text was refused and why, why the report could not be
// created, written or reopened by a later phase, or the likely cause of a
// floating-point fault. Written to `err`
// (with its line end) when there is something to say.
void ExplainRunOutcome(const RunOutcome& outcome, const RunRequest& request, const RunState& state,
                       std::ostream& err);

}  // namespace vantrel
