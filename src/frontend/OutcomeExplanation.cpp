#include "frontend/OutcomeExplanation.h"

#include "quantities/Inputs.h"
#include "run/FaultCause.h"
#include "run/InputRefusal.h"

namespace vantrel {

namespace {

// The report as the lines that explain a message name it.
std::string ReportNamed(const RunRequest& request) {
    if (request.report.standardOutput) return "the report on standard output";
    return "the report \"" + request.report.path + "\"";
}

}  // namespace

const char* OptionOf(InputField field) { return DescriptionOf(field).option; }

void ExplainRunOutcome(const RunOutcome& outcome, const RunRequest& request, const RunState& state,
                       std::ostream& err) {
    switch (outcome.status) {
        case RunStatus::InputRefused:
            if (const auto refusal = ExplainInputRefusal(request.unit, request.texts, request.style)) {
                err << OptionOf(refusal->field) << " \"" << refusal->text << "\": " << refusal->why << '\n';
            }
            break;
        case RunStatus::FileNotCreated:
            err << "Cannot create " << ReportNamed(request) << ": " << outcome.fileProblem << '\n';
            break;
        case RunStatus::Failed:
            if (!outcome.writeProblem.empty()) {
                err << "Cannot write " << ReportNamed(request) << ": " << outcome.writeProblem
                    << "; it keeps what was written before the error\n";
            } else if (const std::string cause = LikelyFaultCause(state.Parameters, outcome.errorMessage);
                       !cause.empty()) {
                err << cause << '\n';
            }
            break;
        case RunStatus::Completed:
            if (outcome.laterPhaseOpenFailed) {
                err << "Cannot reopen " << ReportNamed(request) << ": " << outcome.laterPhaseProblem
                    << '\n';
            }
            break;
    }
    err << std::flush;
}

}  // namespace vantrel
