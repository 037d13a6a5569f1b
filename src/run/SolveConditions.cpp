#include "run/SolveConditions.h"

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "model/InputValidation.h"
#include "run/CalculationRun.h"

namespace vantrel {

ConditionsOutcome SolveConditions(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                                  RunContext& context, ProfileUse profiles) {
    FloatEnvironmentScope environment;
    if (!ReadInputs(state, unit, texts, style)) return {ConditionsStatus::InputRefused, InputNotProperMessage};
    try {
        SolvePressure(state, context);
    } catch (const RunError& e) {
        return {ConditionsStatus::Failed, e.what()};
    }
    try {
        if (profiles == ProfileUse::FiguresOnly) {
            ComputeProfilesForFigures(state, context);
        } else {
            ComputeProfiles(state, context);
        }
    } catch (const RunError& e) {
        // The maximum is taken before the first ratio: a maximum of 0 is
        // what made that ratio fail.
        return {ConditionsStatus::Failed, e.what(), state.Results.Pmax == 0};
    }
    return {};
}

}  // namespace vantrel
