#pragma once
#include <string>

#include "model/RunError.h"
#include "model/RunState.h"

namespace vantrel {

// One English line after the message of a fault that ended a calculation,
// with the likely cause in the run's conditions ("Likely cause: the minimum
// gap is 0."); empty for CalculationFault::None.
std::string LikelyFaultCause(const RunParameters& parameters, CalculationFault fault);

// Whether the whole bead lies on the blade's land: every node has the gap
// H0, the pressure is zero everywhere and P/Pmax has no value.
bool BeadLiesOnLand(const RunParameters& parameters);

}  // namespace vantrel
