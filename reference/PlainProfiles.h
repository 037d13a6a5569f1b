#pragma once
#include "model/RunState.h"

namespace vantrel::reference {

// The derived profiles as the calculation is written: the maximum, then
// every node in order with a test after its ratio, gradient and velocities.
void ComputeProfilesPlain(RunState& state);

}  // namespace vantrel::reference
