#pragma once
#include "model/RunState.h"

namespace vantrel {

inline constexpr const char* InputNotProperMessage = "Input data is not proper, try again!";

// Whether the model can take these conditions without writing beyond its
// arrays or searching forever: a grid of 1..6000 intervals, no negative gap,
// thickness, speed or viscosity, a blade angle in [0, 90) degrees. Zero gap,
// speed, viscosity and angle pass: they end the run with their fault.
bool ParametersFitModel(const RunParameters& parameters);

}  // namespace vantrel
