/*
 * Solves the models described by a ModelSettings and turns the results into figures in the run's
 * length unit. The liquid is built once and shared by two independent solves, one for a
 * shear-thinning liquid on the rigid blade and one for the flexible blade. Input refusals and
 * runtime errors end as a status and a message, so a caller must look at the status before the
 * figures.
 */
#include "continuous/ModelSolve.h"

#include <cmath>
#include <stdexcept>

#include "physics/BladeTipGap.h"
#include "physics/ModelInputError.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

physics::LubricationOptions FluidBeadOptions() { return {FluidBeadTolerance}; }

physics::CoupledOptions FlexibleBladeOptions() {
    physics::CoupledOptions options;
    options.tolerance = ModelTolerance;
    options.lubrication.relativeTolerance = BladeBeadTolerance;
    return options;
}

physics::BladeTip RunBladeTip(const ModelSettings& s) {
    return physics::RigidBladeTip(s.beadWidth, s.minimumGap, s.bladeThickness, s.bladeAngle);
}

ModelSolveOutcome SolveModels(const ModelSettings& s, UnitMode unit) {
    const long double length = UnitsOf(unit).lengthFactor;
    auto toLength = [length](long double cm) { return static_cast<double>(cm * length); };
    ModelSolveOutcome outcome;
    ModelFigureValues& f = outcome.figures;
    try {
        const auto fluid = s.Fluid();
        // A Newtonian liquid on the rigid blade is not solved here, and the figures of this block
        // keep their initial state.
        if (s.fluid != FluidModel::Newtonian) {
            const physics::BeadSolution bead =
                physics::SolveBead(physics::TipGap(RunBladeTip(s)), *fluid, s.webSpeed, FluidBeadOptions());
            f.fluidHp = toLength(bead.filmThickness);
            f.fluidPmax = static_cast<double>(bead.maximumPressure);
            f.fluidLoad = static_cast<double>(bead.load);
            f.landShearRate = static_cast<double>(std::fabs(bead.exitShear.shearRate));
            f.landViscosity = static_cast<double>(bead.exitShear.apparentViscosity);
        }
        if (s.blade == BladeModel::Flexible) {
            const physics::FlexibleBladeSolution blade =
                physics::SolveFlexibleBlade(s.flexible, *fluid, s.webSpeed, FlexibleBladeOptions());
            f.bladeGap = toLength(blade.minimumGap);
            f.tipAngle = static_cast<double>(blade.tipAngle);
            f.bladeHp = toLength(blade.bead.filmThickness);
            f.bladePmax = static_cast<double>(blade.bead.maximumPressure);
            f.bladeLoad = static_cast<double>(blade.bead.load);
            f.deflection = toLength(blade.motion.deflection);
            f.rotation = static_cast<double>(physics::Degrees(blade.motion.rotation));
        }
    } catch (const physics::ModelInputError& e) {
        // Figures set before the throw stay in the outcome: with the rigid bead solved and the
        // flexible blade refused, the fluid figures are filled although the status is Refused.
        outcome.status = ModelSolveStatus::Refused;
        outcome.message = e.what();
    } catch (const std::runtime_error& e) {
        outcome.status = ModelSolveStatus::Failed;
        outcome.message = e.what();
    }
    return outcome;
}

}  // namespace vantrel
