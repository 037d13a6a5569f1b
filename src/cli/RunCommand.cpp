#include "cli/RunCommand.h"

#include <memory>

#include "cli/LoadOption.h"
#include "frontend/OutcomeExplanation.h"
#include "cli/RunSummaryExtras.h"
#include "frontend/SameFileNames.h"
#include "frontend/SuffixedInputs.h"
#include "model/RunState.h"
#include "report/CsvFile.h"
#include "report/NodeTable.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

void AddRunCommandOptions(CLI::App& command, RunCommandOptions& options) {
    AddRunOptions(command, options.run);
    command.add_option("-o,--output", options.output,
                       "Report file name; \"-\" writes the report to standard output and the summary to the "
                       "error stream")
        ->capture_default_str();
    command.add_option("--table", options.table,
                       "Also write the node table as CSV (x, H, P, P/Pmax, dP/dx, V0..V10 in the run's unit, "
                       "shortest texts that read back to the same doubles, and the load carried from the upstream "
                       "end to x); \"-\" writes it to standard output and the summary to the error stream");
    CLI::Option* load = command.add_option(
        "--load", options.load,
        "Blade load per unit width (N/m): the run's minimum gap is the one at which the bead carries it");
    load->excludes(command.get_option("--gap"));
}

int ExecuteRunCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
    const bool reportOnStandardOutput = options.output == "-";
    const bool tableOnStandardOutput = options.table == "-";
    // The table may not overwrite the report, nor share standard output with it.
    bool tableOnReport = false;
    if (options.table) {
        tableOnReport = tableOnStandardOutput ? reportOnStandardOutput
                                              : !reportOnStandardOutput && NameTheSameFile(*options.table, options.output);
    }
    if (tableOnReport) {
        err << "--table " << *options.table << " names the report's own "
            << (tableOnStandardOutput ? "standard output" : "file") << '\n'
            << "Usage: vantrel-cli [run] ... [-o FILE] [--table OTHER_FILE.csv]\n"
            << std::flush;
        return ExitUsage;
    }
    // Refused before the run, as an empty report name is refused before
    // anything is written.
    if (options.table && options.table->empty()) {
        err << "Cannot write the node table to \"\": the name is empty\n" << std::flush;
        return ExitFileCannotOpen;
    }
    RunOptions run = options.run;
    if (const std::optional<int> exitCode = ConvertSuffixedInputs(run, options.style, err)) return *exitCode;
    GapForLoadOutcome loadSearch;
    if (options.load) {
        if (const std::optional<int> exitCode = ApplyLoadOption(run, *options.load, options.style, loadSearch, err)) {
            return *exitCode;
        }
    }
    const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
    const auto context = RunContext::WithWorker();
    RunRequest request;
    request.unit = run.Unit();
    request.texts = run.texts;
    request.report = reportOnStandardOutput ? ReportTarget::StandardOutput() : ReportTarget::Named(options.output);
    // The report writes standard output through its own handle, after
    // anything printed before it.
    if (reportOnStandardOutput) out << std::flush;
    request.style = options.style;
    const RunOutcome outcome = RunCalculation(*state, request, *context, [&err](const std::string& message) {
        err << message << '\n' << std::flush;
    });
    if (outcome.status == RunStatus::Failed) err << ErrorBoxText(outcome.errorMessage) << '\n';
    ExplainRunOutcome(outcome, request, *state, err);
    switch (outcome.status) {
        case RunStatus::InputRefused: return ExitInputRefused;
        case RunStatus::FileNotCreated: return ExitFileCannotOpen;
        case RunStatus::Failed: return ExitRunFailed;
        case RunStatus::Completed: break;
    }
    // A report or a table on standard output has it to itself.
    std::ostream& summaryOut = tableOnStandardOutput || reportOnStandardOutput ? err : out;
    std::string summary[4];
    BuildSummary(*state, summary, options.style);
    for (const std::string& line : summary) summaryOut << line << '\n';
    PrintRunSummaryExtras(*state, options.load ? &loadSearch : nullptr, options.style, summaryOut);
    summaryOut << std::flush;
    if (options.table) {
        CsvFile table;
        if (!table.Open(*options.table)) {
            err << "Cannot write the node table to " << *options.table << ": " << table.OpenError() << '\n'
                << std::flush;
            return ExitFileCannotOpen;
        }
        out << std::flush;
        if (const std::string problem = SaveNodeTableTo(table, *state); !problem.empty()) {
            err << "Cannot write the node table to " << table.Name() << ": " << problem
                << "; it ends with the last complete row\n"
                << std::flush;
            return ExitFileCannotOpen;
        }
    }
    return outcome.laterPhaseOpenFailed ? ExitFileCannotOpen : ExitOk;
}

}  // namespace vantrel
