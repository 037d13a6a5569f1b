#include "cli/RunCommand.h"

#include "cli/CliHost.h"
#include "model/RunState.h"
#include "report/NodeTable.h"
#include "report/ReportWriter.h"
#include "run/CalculationRun.h"

namespace vantrel {

void AddRunCommandOptions(CLI::App& command, RunCommandOptions& options) {
    AddRunOptions(command, options.run);
    command.add_option("-o,--output", options.output, "Report file name")->capture_default_str();
    command.add_option("--table", options.table,
                       "Also write the node table as CSV (x, H, P, P/Pmax, dP/dx, V0..V10 in the run's unit, "
                       "17 significant digits)");
}

int ExecuteRunCommand(const RunCommandOptions& options, std::ostream& out, std::ostream& err) {
    CliHost host(options.run.UnitSelection(), options.run.texts, options.output, err);
    RunState& state = ProgramRunState();
    const RunOutcome outcome = RunCalculation(state, ProgramRunControl(), host);
    switch (outcome.status) {
        case RunStatus::InputRefused: return ExitInputRefused;
        case RunStatus::FileNotCreated: return ExitFileCannotOpen;
        case RunStatus::Failed: return ExitRunFailed;
        case RunStatus::Completed: break;
    }
    std::string summary[4];
    BuildSummary(state, summary);
    for (const std::string& line : summary) out << line << '\n';
    out << std::flush;
    if (!options.table.empty() && !SaveNodeTable(state, options.table)) {
        err << "Cannot write the node table to " << options.table << '\n' << std::flush;
        return ExitFileCannotOpen;
    }
    return outcome.laterPhaseOpenFailed ? ExitFileCannotOpen : ExitOk;
}

}  // namespace vantrel
