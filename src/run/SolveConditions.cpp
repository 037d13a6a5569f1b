/*
 * Runs one set of input texts through reading, the pressure solve and the profiles, and reports
 * the result as a value: a refusal or a RunError becomes a status with its message. The steps must
 * keep this order, as each works on what the one before left in the state.
 */
#include "run/SolveConditions.h"

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "model/InputValidation.h"
#include "run/CalculationRun.h"
#include "run/FaultCause.h"

namespace vantrel {

ConditionsOutcome SolveConditions(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                                  RunContext& context, ProfileUse profiles) {
    // Declared first, so that it covers the reading, the solve and the search for a likely cause,
    // and ends on every return path.
    FloatEnvironmentScope environment;
    ConditionsOutcome outcome;
    if (!ReadInputs(state, unit, texts, style, &outcome.refusal)) {
        outcome.status = ConditionsStatus::InputRefused;
        outcome.message = InputNotProperMessage;
        return outcome;
    }
    const auto failed = [&](const RunError& e) {
        outcome.status = ConditionsStatus::Failed;
        outcome.message = e.what();
        outcome.fault = e.Fault();
        outcome.likelyCause = LikelyFaultCause(state.Parameters, outcome.fault);
        return outcome;
    };
    try {
        SolvePressure(state, context);
    } catch (const RunError& e) {
        return failed(e);
    }
    // A try of its own, so that Pmax is looked at only after SolvePressure has succeeded; a fault
    // in the solve itself never sets failedOnlyInPressureRatio.
    try {
        if (profiles == ProfileUse::FiguresOnly) {
            ComputeProfilesForFigures(state, context);
        } else {
            ComputeProfiles(state, context);
        }
    } catch (const RunError& e) {
        // The maximum is taken before the first ratio: a maximum of 0 is
        // what made that ratio fail.
        outcome.failedOnlyInPressureRatio = state.Results.Pmax == 0;
        return failed(e);
    }
    return outcome;
}

}  // namespace vantrel
