#pragma once
#include <string>

#include "continuous/ModelSettings.h"
#include "physics/FlexibleBlade.h"
#include "physics/LubricationSolver.h"
#include "quantities/ModelFigures.h"

namespace vantrel {

// The tolerances the programs solve the models to. A bead of a
// shear-thinning liquid on the rigid blade is solved to a relative 1e-9 of
// Hp, its figures printed to five digits: a power-law or a Carreau bead
// takes a second or two at the default conditions (a looser 1e-6 saves
// under half of that). The blade's equilibrium ends within 1e-6, its bead
// solved to 1e-9, so that the bead's noise does not reach the Newton
// steps; an equilibrium under a shear-thinning liquid solves its bead
// many times, which keeps its own end where it is.
inline constexpr long double FluidBeadTolerance = 1e-9L;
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
