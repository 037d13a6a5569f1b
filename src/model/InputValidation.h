#pragma once
#include "model/RunState.h"

namespace vantrel {

inline constexpr const char* InputNotProperMessage = "Input data is not proper, try again!";

// What keeps the model from taking a run's conditions, the first that
// applies in this order; None when it takes them.
enum class ModelMisfit {
    None,
    TooManyNodes,       // the bead width gives more than MaxNodes - 1 intervals
    TooFewNodes,        // ... or fewer than 1
    NegativeGap,
    NegativeThickness,
    NegativeSpeed,
    NegativeViscosity,
    AngleOutOfRange,    // the blade angle is not in [0, 90)
};

// Whether the model can take these conditions without writing beyond its
// arrays or searching forever: a grid of 1..6000 intervals, no negative gap,
// thickness, speed or viscosity, a blade angle in [0, 90) degrees. Zero gap,
// speed, viscosity and angle pass: they end the run with their fault.
ModelMisfit MisfitOf(const RunParameters& parameters);
inline bool ParametersFitModel(const RunParameters& parameters) { return MisfitOf(parameters) == ModelMisfit::None; }

}  // namespace vantrel
