#include "run/CalculationRun.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "report/ParseNumber.h"
#include "report/ReportWriter.h"

namespace vantrel {

RunControl& ProgramRunControl() {
    static RunControl control;
    return control;
}

namespace {

// Millimetre input is converted by this factor, the extended value nearest
// to 0.1: a multiplication, not a division by 10.
constexpr long double MillimetreToCentimetre = 0.1L;

// The smallest magnitude that rounds to infinity as a double: the largest
// double plus half its last place.
constexpr long double DoubleOverflowThreshold = static_cast<long double>(DBL_MAX) + 0x1p970L;

// The host's code runs in the caller's floating-point environment, and the
// run's flags are kept clear of whatever the host raises meanwhile.
template <class Call>
void CallHost(Call&& call) {
    std::fenv_t runEnvironment;
    std::feholdexcept(&runEnvironment);
    call();
    std::fesetenv(&runEnvironment);
}

// Reads one field into a stored value: false when the text is not a number
// or its value (after the millimetre scaling) does not fit a double.
bool ReadField(RunHost& host, InputField field, bool scale, double& stored) {
    std::string text;
    CallHost([&] { text = host.InputText(field); });
    const std::optional<long double> value = ParseNumber(text);
    if (!value) return false;
    const long double scaled = scale ? *value * MillimetreToCentimetre : *value;
    if (!(std::fabs(scaled) < DoubleOverflowThreshold)) return false;
    stored = static_cast<double>(scaled);
    // Rounding below the smallest double passes silently.
    std::feclearexcept(FE_UNDERFLOW | FE_INEXACT);
    return true;
}

}  // namespace

bool ReadInputs(RunState& state, RunHost& host) {
    const bool mm = state.Unit == UnitMode::Millimetre;
    RunParameters& p = state.Parameters;
    const bool ok = ReadField(host, InputField::BeadWidth, mm, p.L) &&
                    ReadField(host, InputField::MinimumGap, mm, p.H0) &&
                    ReadField(host, InputField::BladeThickness, mm, p.ht) &&
                    ReadField(host, InputField::BladeAngle, false, p.theta) &&
                    ReadField(host, InputField::SurfaceSpeed, mm, p.U) &&
                    ReadField(host, InputField::Viscosity, false, p.mu) &&
                    ParametersFitModel(p);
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
            SolvePressure(state);
            ComputeProfiles(state);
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
