#pragma once
#include <optional>
#include <ostream>

#include "frontend/RunOptions.h"
#include "quantities/ColourInputs.h"

namespace vantrel {

// --solids and --density, after the run options: for the commands whose
// outputs show coat weights (run, sweep, design).
void AddColourOptions(CLI::App& command, RunOptions& options);

// The coating colour the options give (--solids, --density), read in
// `style`. A text that is no value of its input refuses the run as the
// run refuses an input: the program's message, then the option, its text
// and why ("--solids \"1.5\": the solids fraction must be above 0 and at
// most 1") on `err`; nothing then.
std::optional<ColourProperties> ReadColourOptions(const RunOptions& run, NumberStyle style, std::ostream& err);

}  // namespace vantrel
