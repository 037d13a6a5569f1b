#pragma once
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "numbertext/NumberText.h"

namespace vantrel {

// "--angle=" is an option with an empty text, not one that takes the next
// argument as its value: it becomes "--angle" followed by an empty
// argument, which the parser keeps as the option's text.
std::vector<std::string> SplitEmptyAssignments(std::vector<std::string> args);

// The number style a command line asks for with --decimal-separator . or ,
// (also written --decimal-separator=,), or otherwise the regional one. A
// value other than "." or "," is left for the parser to refuse.
NumberStyle StyleOfArguments(const std::vector<std::string>& args, NumberStyle regional);

// The parser's message for arguments that no option takes, in the order
// they were typed, with the nearest option for a mistyped one:
// "The following arguments were not expected: --spead 100 (did you mean --speed?)".
std::string UnexpectedArgumentsMessage(const CLI::App& command, const std::vector<std::string>& typed,
                                       const std::vector<std::string>& unexpected);

// The option of `command` nearest to a mistyped name, if one is near enough
// to be meant: "--spead" gives "--speed".
std::optional<std::string> NearestOption(const CLI::App& command, const std::string& typedName);

}  // namespace vantrel
