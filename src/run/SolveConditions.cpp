#include "run/SolveConditions.h"

#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "model/PressureSolver.h"

namespace vantrel {

ConditionsOutcome SolveConditions(RunState& state, UnitMode unit, const InputTexts& texts) {
    FloatEnvironmentScope environment;
    state.Unit = unit;
    const bool read = ReadParameters(state.Parameters, unit,
                                     [&texts](InputField field) { return texts[static_cast<int>(field)]; });
    if (!read) return {ConditionsStatus::InputRefused, InputNotProperMessage};
    try {
        SolvePressure(state);
        ComputeProfiles(state);
    } catch (const RunError& e) {
        return {ConditionsStatus::Failed, e.what()};
    }
    return {};
}

}  // namespace vantrel
