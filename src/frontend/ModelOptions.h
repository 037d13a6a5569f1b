#pragma once
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "continuous/ModelSettings.h"
#include "frontend/RunOptions.h"
#include "quantities/ModelInputs.h"

namespace vantrel {

// --fluid, --blade, --blade-mode and the models' inputs (one option for
// each row of quantities/ModelInputs.h) of a run.
struct ModelOptions {
    std::string fluid = FluidModelNames[0];
    std::string blade = BladeModelNames[0];
    std::string mode = BladeModeNames[0];
    ModelInputTexts texts;

    ModelChoice Choice() const;
};

void AddModelOptions(CLI::App& command, ModelOptions& options);

// Reads the models of a run before it starts, from the texts it will run
// (after their units and a load's gap): nothing when it adds none or its
// own texts are refused (the run then ends with its message). A refused
// input prints the program's message and, on a line of its own, the option,
// its text and the reason (exit code 1); a choice of options that makes no
// model prints why and the usage (64). Returns the exit code then.
std::optional<int> ReadModelOptions(const ModelOptions& options, const RunOptions& run, NumberStyle style,
                                    std::optional<ModelSettings>& settings, std::ostream& err);

// For a sweep, whose texts are lists and ranges: a choice of options that
// makes no model prints why and the usage, and returns 64; their values are
// each point's to refuse.
std::optional<int> CheckModelUsage(const ModelOptions& options, std::ostream& err);

// Solves the models after the run and prints their blocks to `out`: the
// exit code (0; 1 where the physics refuses what the setting asks, as a
// blade pressed so hard that no film carries it; 3 where a search does not
// end), with the reason on `err`.
int PrintModelBlocks(const ModelSettings& settings, UnitMode unit, NumberStyle style, std::ostream& out,
                     std::ostream& err);

}  // namespace vantrel
