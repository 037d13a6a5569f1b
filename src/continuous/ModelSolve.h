#pragma once
#include <string>

#include "continuous/ModelSettings.h"
#include "physics/FlexibleBlade.h"
#include "physics/LubricationSolver.h"
#include "quantities/ModelFigures.h"

namespace vantrel {

// The tolerances the programs solve the models to. A bead of a
// shear-thinning liquid is solved to a relative 1e-6 of Hp: the figures
// are printed to five digits, and a Carreau bead takes tens of seconds
// even so (each of its gradients inverts the law inside two nested root
// searches; the tolerance hardly changes how many). The blade's
// equilibrium ends within 1e-6 too, its bead solved a thousand times
// tighter, so that the bead's noise does not reach the Newton steps.
inline constexpr long double ModelTolerance = 1e-6L;
inline constexpr long double BladeBeadTolerance = 1e-9L;

physics::LubricationOptions FluidBeadOptions();
physics::CoupledOptions FlexibleBladeOptions();

// The run's rigid blade as the physics library's tip.
physics::BladeTip RunBladeTip(const ModelSettings& settings);

enum class ModelSolveStatus { Solved, Refused, Failed };

struct ModelSolveOutcome {
    ModelSolveStatus status = ModelSolveStatus::Solved;
    ModelFigureValues figures;
    // Refused: the physics library's reason (a blade pressed so hard that
    // no film carries it, say); Failed: a search that did not end.
    std::string message;
};

// Solves the models of `settings`: the liquid on the run's rigid blade when
// it is not Newtonian, the flexible blade with the run's liquid when it is
// chosen. Figures in the run's unit, stored as doubles.
ModelSolveOutcome SolveModels(const ModelSettings& settings, UnitMode unit);

}  // namespace vantrel
