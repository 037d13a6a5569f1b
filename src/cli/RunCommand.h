#pragma once
#include <ostream>
#include <string>

#include "cli/RunOptions.h"

namespace vantrel {

struct RunCommandOptions {
    RunOptions run;
    std::string output = "result.txt";
};

void AddRunCommandOptions(CLI::App& command, RunCommandOptions& options);

// One run exactly as the window's OK button performs it. Prints the
// summary on success; returns the exit code.
int ExecuteRunCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantrel
