#pragma once
#include "model/RunState.h"

namespace vantrel {

// From the solved pressure: Pmax and its position, P / Pmax, dP/dx by the
// lubrication law at every node, and the velocity across the gap at eleven
// heights. Throws FloatFaultError at the first floating-point fault.
void ComputeProfiles(RunState& state);

}  // namespace vantrel
