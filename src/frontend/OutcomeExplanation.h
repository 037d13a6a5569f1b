#pragma once
#include <ostream>
#include <string>

#include "run/CalculationRun.h"
#include "run/InputRefusal.h"
#include "run/SolveConditions.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// The option that sets an input: "--bead-width", "--gap", ...
const char* OptionOf(InputField field);

// The line that names a refused input by its option:
// "--speed \"fast\": not a number".
std::string RefusalLine(const InputRefusal& refusal);

// The line that follows a run's own message and says what was wrong:
// which option's text was refused and why, why the report could not be
// created, written or reopened by a later phase, or the likely cause of a
// floating-point fault. Written to `err`
// (with its line end) when there is something to say.
void ExplainRunOutcome(const RunOutcome& outcome, const RunRequest& request, std::ostream& err);

// What a run without a report writes when it is refused or fails: the
// message (the error box's text for a fault), then the line that says why.
// Nothing for a solved one.
void ExplainConditionsOutcome(const ConditionsOutcome& outcome, std::ostream& err);

}  // namespace vantrel
