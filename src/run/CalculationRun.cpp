#include "run/CalculationRun.h"

#include <cfenv>

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "report/ReportWriter.h"
#include "run/ReadParameters.h"

namespace vantrel {

RunControl& ProgramRunControl() {
    static RunControl control;
    return control;
}

namespace {

// Whatever the host's code raises (a window toolkit computes with doubles
// too) must not read as a fault of the run: the run's flags are set aside
// while the host runs and come back unchanged afterwards.
template <class Call>
void CallHost(Call&& call) {
    std::fenv_t runEnvironment;
    std::feholdexcept(&runEnvironment);
    call();
    std::fesetenv(&runEnvironment);
}

}  // namespace

bool ReadInputs(RunState& state, RunHost& host) {
    const bool ok = ReadParameters(state.Parameters, state.Unit, [&host](InputField field) {
        std::string text;
        CallHost([&] { text = host.InputText(field); });
        return text;
    });
    if (!ok) {
        CallHost([&] { host.ShowMessage(InputNotProperMessage); });
    }
    return ok;
}

RunOutcome RunCalculation(RunState& state, RunControl& control, RunHost& host) {
    RunOutcome outcome;
    std::string error;
    {
        FloatEnvironmentScope environment;
        int selection = 0;
        CallHost([&] { selection = host.UnitSelection(); });
        state.Unit = selection == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;

        control.InputsOk = ReadInputs(state, host);
        if (!control.InputsOk) {
            outcome.status = RunStatus::InputRefused;
            return outcome;
        }
        CallHost([&] { control.ReportFileName = host.FileNameText(); });

        auto fileMessage = [&] { CallHost([&] { host.ShowMessage(FileCannotOpenMessage); }); };
        try {
            const bool created = WriteConditions(state, control.ReportFileName);
            control.FileOk = created;
            if (!created) {
                fileMessage();
                outcome.status = RunStatus::FileNotCreated;
                return outcome;
            }
            if (!WriteResultsHeader(state, control.ReportFileName)) {
                fileMessage();
                outcome.laterPhaseOpenFailed = true;
            }
            SolvePressure(state, MaxBracketingSteps, WorkerUse::WithBackgroundWorker);
            ComputeProfiles(state, WorkerUse::WithBackgroundWorker);
            if (!WriteResults(state, control.ReportFileName)) {
                fileMessage();
                outcome.laterPhaseOpenFailed = true;
            }
        } catch (const RunError& e) {
            error = e.what();
        }
    }
    // The error box and the dialog run outside the run's environment.
    if (!error.empty()) {
        outcome.status = RunStatus::Failed;
        outcome.errorMessage = error;
        host.ShowError(error);
        return outcome;
    }
    host.ShowCompletion();
    host.RefreshFileList();
    return outcome;
}

}  // namespace vantrel
