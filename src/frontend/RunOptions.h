#pragma once
#include <array>
#include <string>

#include <CLI/CLI.hpp>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// The options every command that performs runs shares: the unit and the six
// input texts, with the window's default texts.
struct RunOptions {
    std::string unit = "mm";
    InputTexts texts;
    // Read before the options are parsed (StyleOfArguments), so that the
    // default texts are written in it; kept here for the parser's check.
    std::string decimalSeparator;

    // The window's default texts, in the style the texts are read in.
    explicit RunOptions(NumberStyle style);
    UnitMode Unit() const { return unit == "mm" ? UnitMode::Millimetre : UnitMode::Centimetre; }
};

void AddRunOptions(CLI::App& command, RunOptions& options);

// --decimal-separator . or ,: for a program that reads it before parsing
// (StyleOfArguments), so that its default texts are written in it.
void AddDecimalSeparatorOption(CLI::App& command, RunOptions& options);

// Exit codes of the command line.
enum ExitCode {
    ExitOk = 0,
    ExitInputRefused = 1,
    ExitFileCannotOpen = 2,
    ExitRunFailed = 3,
    ExitUsage = 64,
};

// The exit codes as the programs' help lists them.
inline constexpr const char* ExitCodesHelp =
    "Exit codes: 0 done; 1 an input refused; 2 the report cannot be created, or a later phase cannot reopen\n"
    "it, or the node table or CSV cannot be written; 3 a floating-point fault, an error writing the report, a\n"
    "search that does not end, or a sweep out of memory; 4 no gap carries the load, or no value of a design's\n"
    "range reaches its target; 64 a usage error; 130 a sweep stopped by Ctrl+C (or SIGTERM, SIGHUP).\n";

}  // namespace vantrel
