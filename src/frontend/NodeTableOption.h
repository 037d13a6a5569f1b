#pragma once
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "model/RunState.h"

namespace vantrel {

// --table FILE.csv of the programs that run: the node table of a completed
// run as CSV, "-" for standard output; `standardOutput` says in the help
// what "-" does in this program.
void AddNodeTableOption(CLI::App& command, std::optional<std::string>& table, const char* standardOutput);

// Refuses, before anything runs, a table name that is empty (exit 2, as an
// empty report name) or that names a file the program writes anyway (the
// report or the picture, each given with what to call it in the message),
// or standard output shared with the report (exit 64, with `usage` as the
// usage line). Nothing when the name can be written.
struct OtherOutput {
    std::string name;      // "-": standard output
    const char* calledAs;  // "report", "picture"
};
std::optional<int> RefuseNodeTableName(const std::optional<std::string>& table, const OtherOutput& other,
                                       const char* usage, std::ostream& err);

// Writes the node table of the run in `state` to `table`; the exit code (0,
// or 2 with the reason on `err` when it cannot be opened or written).
// `out` is flushed first when the table goes to standard output after it.
int WriteNodeTableOption(const std::string& table, const RunState& state, std::ostream& out, std::ostream& err);

}  // namespace vantrel
