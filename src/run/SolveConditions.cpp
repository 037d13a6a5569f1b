#include "run/SolveConditions.h"

#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "run/CalculationRun.h"

namespace vantrel {

ConditionsOutcome SolveConditions(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                                  RunContext& context) {
    FloatEnvironmentScope environment;
    if (!ReadInputs(state, unit, texts, style)) return {ConditionsStatus::InputRefused, InputNotProperMessage};
    try {
        SolveAndDeriveProfiles(state, context);
    } catch (const RunError& e) {
        return {ConditionsStatus::Failed, e.what()};
    }
    return {};
}

}  // namespace vantrel
