#pragma once
#include <string>

#include "model/RunState.h"

namespace vantrel {

// One English line after a floating-point fault's message, with the likely
// cause in the run's conditions ("Likely cause: the minimum gap is 0.");
// empty when the message is not a floating-point fault's.
std::string LikelyFaultCause(const RunParameters& parameters, const std::string& faultMessage);

// Whether the whole bead lies on the blade's land: every node has the gap
// H0, the pressure is zero everywhere and P/Pmax has no value.
bool BeadLiesOnLand(const RunParameters& parameters);

}  // namespace vantrel
