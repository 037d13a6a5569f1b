#pragma once
#include "model/RunState.h"
#include "model/ShootingSearch.h"

namespace vantrel::reference {

// One pass as the calculation is written: x, H (GapHeight per node) and P
// at nodes 0..N with the current Hp, the Runge-Kutta-Gill step calling the
// derivative routine (PressureGradient at CurrentGap) for each of its four
// stages, and a fault test after every step.
void PlainPass(RunState& state);

// The steps of a pass as PlainPass makes them, over x and H as they stand
// (a grid laid out by an earlier pass, or made by hand): P at nodes 0..N
// with the current Hp.
void PlainStepsOnGrid(RunState& state);

// The search with every pass a PlainPass.
void SolvePressurePlain(RunState& state, int maxBracketingSteps = MaxBracketingSteps);

}  // namespace vantrel::reference
