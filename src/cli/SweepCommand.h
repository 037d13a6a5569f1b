#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "frontend/ModelOptions.h"
#include "frontend/RunOptions.h"
#include "study/SolveOn.h"

namespace vantrel {

struct SweepCommandOptions {
    explicit SweepCommandOptions(NumberStyle style) : run(style), style(style) {}
    RunOptions run;           // each text may be a list or a range
    ModelOptions models;      // the continuous models of every point; each input's text too
    NumberStyle style;        // of the texts
    std::string output = "-"; // "-": standard output
    unsigned jobs = 0;        // 0: one worker per core
    // --load: a value, list or range of loads (N/m) in place of the gaps,
    // each point's gap found on `on`.
    std::optional<std::string> load;
    SolveOn on = SolveOn::Continuous;
};

void AddSweepCommandOptions(CLI::App& command, SweepCommandOptions& options);

// Runs every point of the sweep and writes the CSV. Exit codes: 0 when
// every point has its row (refused and faulted points included), 130 after
// Ctrl+C, 64 for a sweep that cannot be laid out, 2 when the CSV cannot be
// created or written, 3 when the calling thread runs out of memory.
int ExecuteSweepCommand(const SweepCommandOptions& options, std::ostream& err);

}  // namespace vantrel
