#pragma once
#include <array>
#include <string>

#include <CLI/CLI.hpp>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "run/InputTexts.h"

namespace vantrel {

// The options every command that performs runs shares: the unit and the six
// input texts, with the window's default texts.
struct RunOptions {
    std::string unit = "mm";
    InputTexts texts;

    // The window's default texts, in the style the texts are read in.
    explicit RunOptions(NumberStyle style);
    UnitMode Unit() const { return unit == "mm" ? UnitMode::Millimetre : UnitMode::Centimetre; }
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
