#include "run/CalculationRun.h"

#include <cfenv>

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "platform/OutputFile.h"
#include "platform/SystemErrorText.h"
#include "report/ReportHold.h"
#include "report/ReportWriter.h"
#include "run/FaultCause.h"
#include "run/ReadParameters.h"

namespace vantrel {

bool ReadInputs(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                InputRefusal* refusal) {
    state.Unit = unit;
    return ReadParameters(state.Parameters, unit, texts, style, refusal);
}

void SolveAndDeriveProfiles(RunState& state, RunContext& context) {
    SolvePressure(state, context);
    ComputeProfiles(state, context);
}

namespace {

std::string OpenProblem(int error) {
    if (platform::IsHeldByAnotherWriter(error)) return "another run is writing it";
    if (platform::IsNamedPipe(error)) {
        return "it is a named pipe, and a report is written in phases that each open it again";
    }
    return SystemErrorDescription(error);
}

// Why the report could not be created: its name, or the system's error
// code `error` of the open that failed, which `systemError` then receives.
std::string ReportCreationProblem(const ReportTarget& report, int error, int& systemError) {
    if (!report.nameFits) return "the name has more than " + std::to_string(MaxReportNameLength) + " characters";
    if (report.path.empty()) return "the name is empty";
    if (report.path.find('\0') != std::string::npos) return "the name holds a NUL character";
    systemError = error;
    return OpenProblem(error);
}

// Collects the run's messages and hands each to the caller as it arises.
// Whatever the caller's code raises (a window toolkit computes with
// doubles too) must not read as a fault of the run: the run's flags are
// set aside while it runs and come back unchanged afterwards.
class Messages {
public:
    Messages(RunOutcome& outcome, const MessageShown& shown, const PhaseWritten& phaseWritten)
        : outcome_(outcome), shown_(shown), phaseWritten_(phaseWritten) {}

    void Show(const char* message) {
        outcome_.messages.emplace_back(message);
        if (shown_) OutsideTheRun([&] { shown_(outcome_.messages.back()); });
    }

    void PhaseDone(int phase) {
        if (phaseWritten_) OutsideTheRun([&] { phaseWritten_(phase); });
    }

    // A later phase that could not reopen the report (the system's `error`
    // code): its message, and the first such phase's reason.
    void LaterPhaseFailed(int error) {
        outcome_.systemError = error;
        if (!outcome_.laterPhaseOpenFailed) outcome_.laterPhaseProblem = OpenProblem(error);
        outcome_.laterPhaseOpenFailed = true;
        Show(FileCannotOpenMessage);
    }

private:
    template <class Call>
    static void OutsideTheRun(const Call& call) {
        std::fenv_t runEnvironment;
        std::feholdexcept(&runEnvironment);
        call();
        std::fesetenv(&runEnvironment);
    }

    RunOutcome& outcome_;
    const MessageShown& shown_;
    const PhaseWritten& phaseWritten_;
};

}  // namespace

RunOutcome RunCalculation(RunState& state, const RunRequest& request, RunContext& context,
                          const MessageShown& shown, const PhaseWritten& phaseWritten) {
    RunOutcome outcome;
    Messages messages(outcome, shown, phaseWritten);
    FloatEnvironmentScope environment;
    if (!ReadInputs(state, request.unit, request.texts, request.style, &outcome.refusal)) {
        messages.Show(InputNotProperMessage);
        outcome.status = RunStatus::InputRefused;
        return outcome;
    }
    const std::string& path = request.report.path;
    // Released when the run returns, after its last phase, whatever ends it.
    ReportHold hold;
    try {
        if (request.report.standardOutput) hold.TakeStandardOutput();
        int openError = 0;
        if (!request.report.nameFits || (!hold.Held() && !hold.Take(path)) ||
            !WriteConditions(state, path, request.style, &hold, &openError)) {
            if (openError == 0) openError = hold.OpenError();
            outcome.fileProblem = ReportCreationProblem(request.report, openError, outcome.systemError);
            messages.Show(FileCannotOpenMessage);
            outcome.status = RunStatus::FileNotCreated;
            return outcome;
        }
        messages.PhaseDone(1);
        if (WriteResultsHeader(state, path, &hold, &openError)) {
            messages.PhaseDone(2);
        } else {
            messages.LaterPhaseFailed(openError);
        }
        SolveAndDeriveProfiles(state, context);
        if (WriteResults(state, path, request.style, context, &hold, &openError)) {
            messages.PhaseDone(3);
        } else {
            messages.LaterPhaseFailed(openError);
        }
        BuildSummary(state, outcome.summary.data(), request.style);
        outcome.figures = FiguresOf(state);
    } catch (const RunError& e) {
        outcome.status = RunStatus::Failed;
        outcome.errorMessage = e.what();
        outcome.fault = e.Fault();
        outcome.likelyCause = LikelyFaultCause(state.Parameters, outcome.fault);
        outcome.systemError = e.SystemError();
        // Only a write or close of the report carries the system's code.
        if (outcome.systemError != 0) outcome.writeProblem = SystemErrorDescription(outcome.systemError);
    }
    return outcome;
}

}  // namespace vantrel
