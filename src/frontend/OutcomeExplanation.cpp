/*
 * Words the outcome of a run for the user, naming inputs by their options. ExplainRunOutcome adds
 * only the line after a message that the run has already given, while ExplainConditionsOutcome
 * writes the message as well. Both flush `err` at the end, even when they had nothing to say.
 */
#include "frontend/OutcomeExplanation.h"

#include "quantities/Inputs.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

namespace {

// The report as the lines that explain a message name it.
std::string ReportNamed(const RunRequest& request) {
    if (request.report.standardOutput) return "the report on standard output";
    return "the report \"" + request.report.path + "\"";
}

}  // namespace

const char* OptionOf(InputField field) { return DescriptionOf(field).option; }

std::string RefusalLine(const InputRefusal& refusal) {
    return std::string(OptionOf(refusal.field)) + " \"" + refusal.text + "\": " + refusal.why;
}

void ExplainRunOutcome(const RunOutcome& outcome, const RunRequest& request, std::ostream& err) {
    switch (outcome.status) {
        case RunStatus::InputRefused: err << RefusalLine(outcome.refusal) << '\n'; break;
        case RunStatus::FileNotCreated:
            err << "Cannot create " << ReportNamed(request) << ": " << outcome.fileProblem << '\n';
            break;
        // Failed covers a report that could not be written as well as a fault in the calculation.
        // A writeProblem marks the first and takes precedence over likelyCause; when both are
        // empty no line is added.
        case RunStatus::Failed:
            if (!outcome.writeProblem.empty()) {
                err << "Cannot write " << ReportNamed(request) << ": " << outcome.writeProblem
                    << "; it keeps what was written before the error\n";
            } else if (!outcome.likelyCause.empty()) {
                err << outcome.likelyCause << '\n';
            }
            break;
        case RunStatus::Completed:
            // A completed run can still have something to explain: the same flag makes ExitCodeOf
            // return ExitFileCannotOpen.
            if (outcome.laterPhaseOpenFailed) {
                err << "Cannot reopen " << ReportNamed(request) << ": " << outcome.laterPhaseProblem
                    << '\n';
            }
            break;
    }
    err << std::flush;
}

void ExplainConditionsOutcome(const ConditionsOutcome& outcome, std::ostream& err) {
    switch (outcome.status) {
        case ConditionsStatus::InputRefused:
            err << outcome.message << '\n' << RefusalLine(outcome.refusal) << '\n';
            break;
        case ConditionsStatus::Failed:
            // Only a fault's message passes through ErrorBoxText; a refusal's is written as it
            // stands.
            err << ErrorBoxText(outcome.message) << '\n';
            if (!outcome.likelyCause.empty()) err << outcome.likelyCause << '\n';
            break;
        case ConditionsStatus::Solved: break;
    }
    err << std::flush;
}

}  // namespace vantrel
