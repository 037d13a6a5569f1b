#pragma once
#include <string>

#include "model/RunState.h"
#include "run/ReadParameters.h"

namespace vantrel {

enum class ConditionsStatus {
    Solved,        // N, the node profiles and the run results are filled
    InputRefused,  // the run would show "Input data is not proper, try again!"
    Failed,        // a floating-point fault or an endless search ended it
};

struct ConditionsOutcome {
    ConditionsStatus status = ConditionsStatus::Solved;
    std::string message;  // the refusal or the error's exact text; empty when solved
};

// What a calculation run computes from its unit and six texts, without the
// report and without showing anything: the run's input conversion, then
// SolvePressure and ComputeProfiles in a floating-point environment of its
// own. A sweep point is this call; the run of the same texts computes the
// same values to the last bit. Safe on any thread with its own state.
ConditionsOutcome SolveConditions(RunState& state, UnitMode unit, const InputTexts& texts);

}  // namespace vantrel
