#pragma once
#include <array>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "frontend/ExitCode.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/ColourInputs.h"
#include "quantities/InputTexts.h"

namespace vantrel {

// The options every command that performs runs shares: the unit and the six
// input texts, with the window's default texts, and the coating colour's
// texts (quantities/ColourInputs.h) of the commands that take them
// (AddColourOptions), none by default.
struct RunOptions {
    std::string unit = "mm";
    InputTexts texts;
    std::array<std::optional<std::string>, ColourInputCount> colourTexts;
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

}  // namespace vantrel
