#pragma once
#include <array>
#include <string>

#include <CLI/CLI.hpp>

#include "run/RunHost.h"

namespace vantrel {

// The options every command that performs runs shares: the unit and the six
// input texts, with the window's default texts.
struct RunOptions {
    std::string unit = "mm";
    std::array<std::string, InputFieldCount> texts;

    RunOptions();
    // Unit selection index as the window's radio group has it.
    int UnitSelection() const { return unit == "mm" ? 0 : 1; }
};

void AddRunOptions(CLI::App& command, RunOptions& options);

// Exit codes of the command line.
enum ExitCode {
    ExitOk = 0,
    ExitInputRefused = 1,
    ExitFileCannotOpen = 2,
    ExitRunFailed = 3,
    ExitUsage = 64,
};

}  // namespace vantrel
