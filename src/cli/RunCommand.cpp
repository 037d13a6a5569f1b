#include "cli/RunCommand.h"

#include <memory>

#include "model/RunState.h"
#include "report/NodeTable.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

void AddRunCommandOptions(CLI::App& command, RunCommandOptions& options) {
    AddRunOptions(command, options.run);
    command.add_option("-o,--output", options.output, "Report file name")->capture_default_str();
    command.add_option("--table", options.table,
                       "Also write the node table as CSV (x, H, P, P/Pmax, dP/dx, V0..V10 in the run's unit, "
                       "17 significant digits)");
}

int ExecuteRunCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
    const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
    const auto context = RunContext::WithWorker();
    RunRequest request;
    request.unit = options.run.Unit();
    request.texts = options.run.texts;
    request.report = ReportTarget::Named(options.output);
    request.style = options.style;
    const RunOutcome outcome = RunCalculation(*state, request, *context, [&err](const std::string& message) {
        err << message << '\n' << std::flush;
    });
    switch (outcome.status) {
        case RunStatus::InputRefused: return ExitInputRefused;
        case RunStatus::FileNotCreated: return ExitFileCannotOpen;
        case RunStatus::Failed:
            err << ErrorBoxText(outcome.errorMessage) << '\n' << std::flush;
            return ExitRunFailed;
        case RunStatus::Completed: break;
    }
    std::string summary[4];
    BuildSummary(*state, summary, options.style);
    for (const std::string& line : summary) out << line << '\n';
    out << std::flush;
    if (!options.table.empty() && !SaveNodeTable(*state, options.table)) {
        err << "Cannot write the node table to " << options.table << '\n' << std::flush;
        return ExitFileCannotOpen;
    }
    return outcome.laterPhaseOpenFailed ? ExitFileCannotOpen : ExitOk;
}

}  // namespace vantrel
