#include "run/CalculationRun.h"

#include <cfenv>

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"
#include "report/ReportWriter.h"
#include "run/ReadParameters.h"

namespace vantrel {

bool ReadInputs(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style) {
    state.Unit = unit;
    return ReadParameters(state.Parameters, unit, texts, style);
}

void SolveAndDeriveProfiles(RunState& state, RunContext& context) {
    SolvePressure(state, context);
    ComputeProfiles(state, context);
}

namespace {

// Read right after the failed open, before anything else can touch the
// system's error code; `systemError` is that code when the system refused
// the name, else left as it is.
std::string ReportCreationProblem(const ReportTarget& report, int& systemError) {
    if (!report.nameFits) return "the name has more than " + std::to_string(MaxReportNameLength) + " characters";
    if (report.path.empty()) return "the name is empty";
    if (report.path.find('\0') != std::string::npos) return "the name holds a NUL character";
    const int error = platform::LastOpenError();
    systemError = error;
    if (platform::IsHeldByAnotherWriter(error)) return "another run is writing it";
    return SystemErrorDescription(error);
}

// Collects the run's messages and hands each to the caller as it arises.
// Whatever the caller's code raises (a window toolkit computes with
// doubles too) must not read as a fault of the run: the run's flags are
// set aside while it runs and come back unchanged afterwards.
class Messages {
public:
    Messages(RunOutcome& outcome, const MessageShown& shown) : outcome_(outcome), shown_(shown) {}

    void Show(const char* message) {
        outcome_.messages.emplace_back(message);
        if (!shown_) return;
        std::fenv_t runEnvironment;
        std::feholdexcept(&runEnvironment);
        shown_(outcome_.messages.back());
        std::fesetenv(&runEnvironment);
    }

private:
    RunOutcome& outcome_;
    const MessageShown& shown_;
};

}  // namespace

RunOutcome RunCalculation(RunState& state, const RunRequest& request, RunContext& context,
                          const MessageShown& shown) {
    RunOutcome outcome;
    Messages messages(outcome, shown);
    FloatEnvironmentScope environment;
    if (!ReadInputs(state, request.unit, request.texts, request.style)) {
        messages.Show(InputNotProperMessage);
        outcome.status = RunStatus::InputRefused;
        return outcome;
    }
    const std::string& path = request.report.path;
    try {
        if (!request.report.nameFits || !WriteConditions(state, path, request.style)) {
            outcome.fileProblem = ReportCreationProblem(request.report, outcome.systemError);
            messages.Show(FileCannotOpenMessage);
            outcome.status = RunStatus::FileNotCreated;
            return outcome;
        }
        if (!WriteResultsHeader(state, path)) {
            outcome.systemError = platform::LastOpenError();
            messages.Show(FileCannotOpenMessage);
            outcome.laterPhaseOpenFailed = true;
        }
        SolveAndDeriveProfiles(state, context);
        if (!WriteResults(state, path, request.style, context)) {
            outcome.systemError = platform::LastOpenError();
            messages.Show(FileCannotOpenMessage);
            outcome.laterPhaseOpenFailed = true;
        }
    } catch (const RunError& e) {
        outcome.status = RunStatus::Failed;
        outcome.errorMessage = e.what();
        outcome.systemError = e.SystemError();
    }
    return outcome;
}

}  // namespace vantrel
