#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "frontend/RunOptions.h"
#include "run/LoadControlledGap.h"

namespace vantrel {

// --load F of a program that runs, which excludes --gap (so it is added
// after the run options).
void AddLoadOption(CLI::App& command, std::optional<std::string>& load);

// `--load F` of a run, read in `style`: finds the gap that carries F and puts its text in
// place of the gap's, so that the run that follows is the run of that text.
// Returns an exit code when the command must end here: the load is not a
// number (1, with the run's input message) or no gap of the model's range
// carries it (4, with the loads the range carries). A search that a run
// refuses or that fails leaves the texts of that run, so that the run that
// follows ends with its own message. `found` receives the search's outcome.
// The load a `--load` text gives, or, after the run's input message, the
// line that says why it is refused ("--load \"nan\": not a number") on
// `err`; nothing then.
std::optional<double> ReadLoadOption(const std::string& loadText, NumberStyle style, std::ostream& err);

std::optional<int> ApplyLoadOption(RunOptions& run, const std::string& loadText, NumberStyle style,
                                   GapForLoadOutcome& found, std::ostream& err);

}  // namespace vantrel
