#include "cli/RunCommand.h"

#include <memory>

#include "frontend/ColourOptions.h"
#include "frontend/LoadOption.h"
#include "frontend/NodeTableOption.h"
#include "frontend/OutcomeExplanation.h"
#include "cli/RunSummaryExtras.h"
#include "frontend/SuffixedInputs.h"
#include "model/RunState.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

void AddRunCommandOptions(CLI::App& command, RunCommandOptions& options) {
    AddRunOptions(command, options.run);
    AddColourOptions(command, options.run);
    command.add_option("-o,--output", options.output,
                       "Report file name; \"-\" writes the report to standard output and the summary to the "
                       "error stream")
        ->capture_default_str();
    AddNodeTableOption(command, options.table,
                       "\"-\" writes it to standard output and the summary to the error stream");
    AddLoadOption(command, options.load, options.on);
    AddModelOptions(command, options.models);
}

int ExecuteRunCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
    const bool reportOnStandardOutput = options.output == "-";
    const bool tableOnStandardOutput = options.table == "-";
    if (const std::optional<int> refused =
            RefuseNodeTableName(options.table, {options.output, "report"},
                                "Usage: vantrel-cli [run] ... [-o FILE] [--table OTHER_FILE.csv]", err)) {
        return *refused;
    }
    RunOptions run = options.run;
    if (const std::optional<int> exitCode = ConvertSuffixedInputs(run, options.style, err)) return *exitCode;
    const std::optional<ColourProperties> colour = ReadColourOptions(run, options.style, err);
    if (!colour) return ExitInputRefused;
    LoadOptionOutcome loadSearch;
    if (options.load) {
        if (const std::optional<int> exitCode =
                ApplyLoadOption(run, *options.load, options.on, options.style, loadSearch, err)) {
            return *exitCode;
        }
    }
    std::optional<ModelSettings> models;
    if (const std::optional<int> exitCode = ReadModelOptions(options.models, run, options.style, models, err)) {
        return *exitCode;
    }
    const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
    // No worker: a command line's run is a process of its own, and a thread
    // started for it, with its stack and scratch memory fresh from the
    // system page by page (some 100 page faults on the largest grid), costs
    // more than the half of the profiles and of the report's rows it would
    // take.
    // The window keeps its worker: it runs again and again, and the thread
    // and its scratch, once started, serve every later run.
    const auto context = std::make_unique<RunContext>();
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
    ExplainRunOutcome(outcome, request, err);
    if (outcome.status != RunStatus::Completed) return ExitCodeOf(outcome);
    // A report or a table on standard output has it to itself.
    std::ostream& summaryOut = tableOnStandardOutput || reportOnStandardOutput ? err : out;
    for (const std::string& line : outcome.summary) summaryOut << line << '\n';
    PrintRunSummaryExtras(*state, options.load ? &loadSearch : nullptr, options.style, summaryOut, *colour);
    summaryOut << std::flush;
    // The models after the summary, which is already out while they solve.
    if (models) {
        if (const int exitCode = PrintModelBlocks(*models, run.Unit(), options.style, summaryOut, err);
            exitCode != ExitOk) {
            return exitCode;
        }
    }
    if (options.table) {
        if (const int exitCode = WriteNodeTableOption(*options.table, *state, out, err); exitCode != ExitOk) {
            return exitCode;
        }
    }
    return ExitCodeOf(outcome);
}

}  // namespace vantrel
