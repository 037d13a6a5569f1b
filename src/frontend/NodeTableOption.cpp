/*
 * Checks the name of the node table before the run and writes the table after it.
 * RefuseNodeTableName compares the name with one other output, so a program that writes several
 * files calls it for each. A clash of names is a usage error, while an empty name and a failed
 * write both give ExitFileCannotOpen.
 */
#include "frontend/NodeTableOption.h"

#include "frontend/RunOptions.h"
#include "frontend/SameFileNames.h"
#include "report/CsvFile.h"
#include "report/NodeTable.h"

namespace vantrel {

void AddNodeTableOption(CLI::App& command, std::optional<std::string>& table, const char* standardOutput) {
    // The text is joined into a new string, so `standardOutput` need not outlive the call.
    command.add_option("--table", table,
                       std::string("Also write the node table as CSV (x, H, P, P/Pmax, dP/dx, V0..V10 in the run's "
                                   "unit, shortest texts that read back to the same doubles, and the load carried "
                                   "from the upstream end to x); ") +
                           standardOutput);
}

std::optional<int> RefuseNodeTableName(const std::optional<std::string>& table, const OtherOutput& other,
                                       const char* usage, std::ostream& err) {
    if (!table) return std::nullopt;
    // "-" is a stream and not a file name, so it is kept away from NameTheSameFile. With --table -
    // the other output clashes only if it is "-" too; with --table t.csv a report on "-" cannot
    // clash, and two real names are compared as files.
    const bool tableOnStandardOutput = *table == "-";
    const bool otherOnStandardOutput = other.name == "-";
    // The table may not overwrite the other file, nor share standard output with it.
    const bool same = tableOnStandardOutput ? otherOnStandardOutput
                                            : !otherOnStandardOutput && NameTheSameFile(*table, other.name);
    if (same) {
        err << "--table " << *table << " names the " << other.calledAs << "'s own "
            << (tableOnStandardOutput ? "standard output" : "file") << '\n'
            << usage << '\n'
            << std::flush;
        return ExitUsage;
    }
    // Refused before the run, as an empty report name is refused before
    // anything is written.
    if (table->empty()) {
        err << "Cannot write the node table to \"\": the name is empty\n" << std::flush;
        return ExitFileCannotOpen;
    }
    return std::nullopt;
}

int WriteNodeTableOption(const std::string& table, const RunState& state, std::ostream& out, std::ostream& err) {
    CsvFile file;
    if (!file.Open(table)) {
        err << "Cannot write the node table to " << table << ": " << file.OpenError() << '\n' << std::flush;
        return ExitFileCannotOpen;
    }
    out << std::flush;
    // SaveNodeTableTo returns an empty text on success. After a failure the rows already written
    // stay, and the exit code is the same as for a file that did not open.
    if (const std::string problem = SaveNodeTableTo(file, state); !problem.empty()) {
        err << "Cannot write the node table to " << file.Name() << ": " << problem
            << "; it ends with the last complete row\n"
            << std::flush;
        return ExitFileCannotOpen;
    }
    return ExitOk;
}

}  // namespace vantrel
