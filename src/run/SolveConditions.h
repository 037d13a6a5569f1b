#pragma once
#include <string>

#include "model/RunContext.h"
#include "model/RunError.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "run/InputRefusal.h"

namespace vantrel {

enum class ConditionsStatus {
    Solved,        // N, the node profiles and the run results are filled
    InputRefused,  // the run would show "Input data is not proper, try again!"
    Failed,        // a floating-point fault or an endless search ended it
};

struct ConditionsOutcome {
    ConditionsStatus status = ConditionsStatus::Solved;
    std::string message;  // the refusal or the error's exact text; empty when solved
    InputRefusal refusal;  // InputRefused: which input, its text and why
    // Failed: the fault as a value and the English line on its likely cause.
    CalculationFault fault = CalculationFault::None;
    std::string likelyCause;
    // Failed only in forming P/Pmax: no node has a positive pressure (the
    // whole bead lies on the land), so Pmax is 0 and the ratio has no value.
    // Q, Hp, HpRatio, Pmax and xPmax of the run state are the solved ones.
    bool failedOnlyInPressureRatio = false;
};

// What a calculation run computes from its unit and six texts, without the
// report: the run's input conversion and middle (ReadInputs,
// SolveAndDeriveProfiles) in a floating-point environment of its own. A
// sweep point and a plot are this call; the run of the same texts computes
// the same values to the last bit.
//
// A caller that reads only the run's figures (a sweep's rows) passes
// ProfileUse::FiguresOnly: the outcome is the same, but the node profiles
// (P / Pmax, dP/dx, the velocities) may be left unformed
// (ComputeProfilesForFigures).
enum class ProfileUse { Whole, FiguresOnly };
ConditionsOutcome SolveConditions(RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                                  RunContext& context, ProfileUse profiles = ProfileUse::Whole);

}  // namespace vantrel
