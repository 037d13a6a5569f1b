#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "frontend/RunOptions.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// Turns every input text with an engineering unit ("1500m/min", "20um",
// "50mPa.s") into the shortest text of its value in the run's unit, so that
// the report, the CSV and the summary show the text that was run. A unit
// that does not fit its input refuses the run: the program's message, then
// the option, its text and why; the exit code is returned.
std::optional<int> ConvertSuffixedInputs(RunOptions& run, NumberStyle style, std::ostream& err);

// The same for a sweep's definitions: each value of a list and each number
// of a range start:stop:step is converted on its own ("1:2:0.5m/s").
std::optional<int> ConvertSuffixedSweepInputs(RunOptions& run, NumberStyle style, std::ostream& err);

}  // namespace vantrel
