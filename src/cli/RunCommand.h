#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "frontend/ModelOptions.h"
#include "frontend/RunOptions.h"
#include "study/SolveOn.h"

namespace vantrel {

struct RunCommandOptions {
    explicit RunCommandOptions(NumberStyle style) : run(style), style(style) {}
    RunOptions run;
    NumberStyle style;  // of the texts and the report
    std::string output = "result.txt";  // "-": standard output
    std::optional<std::string> table;  // node table CSV, written after a completed run when named
    std::optional<std::string> load;  // N/m: when given, the run's gap is the one that carries this load
    SolveOn on = SolveOn::Continuous;  // what that gap is solved on
    ModelOptions models;  // the continuous models printed after the summary
};

void AddRunCommandOptions(CLI::App& command, RunCommandOptions& options);

// One run exactly as the window's OK button performs it, with a run state
// of its own. Prints the messages and the error to `err`, the summary on
// success, and writes the node table when asked; returns the exit code (2
// also when the table cannot be written).
int ExecuteRunCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vantrel
