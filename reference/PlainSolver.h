#pragma once
#include "model/RunState.h"
#include "model/ShootingSearch.h"

namespace vantrel::reference {

// One pass as the calculation is written: x, H (GapHeight per node) and P
// at nodes 0..N with the current Hp, the Runge-Kutta-Gill step calling the
// derivative routine (PressureGradient at CurrentGap) for each of its four
// stages, and a fault test after every step.
void PlainPass(RunState& state);

// The search with every pass a PlainPass.
void SolvePressurePlain(RunState& state, int maxBracketingSteps = MaxBracketingSteps);

}  // namespace vantrel::reference
