#pragma once
#include "physics/BladeTipGap.h"
#include "physics/Cantilever.h"
#include "physics/FlowLaw.h"
#include "physics/LubricationSolver.h"

namespace vantrel::physics {

// How the blade meets the liquid.
enum class BladeMode {
    // The tip stands off the web at the holder angle; its bevel (the land)
    // is ground parallel to the web at that angle, as the rigid blade's is.
    // Under load the tip lifts and turns: the face flattens and the land
    // tilts open toward the exit by the rotation.
    Stiff,
    // The blade is pressed onto the web and bent until its bevel lies on
    // the film: the unloaded bevel closes toward the exit at bevelAngle,
    // and the bend's rotation opens it; the land's angle follows from the
    // bend. setGap is the gap of the unloaded bevel's exit edge, negative
    // for an interference.
    Bent,
};

// A flexible blade over the bead, in cm, degrees, Pa.cm^3.
struct FlexibleBladeSetting {
    BladeMode mode = BladeMode::Stiff;
    long double beadWidth = 0;       // L; at most the free length
    long double holderAngle = 0;     // degrees: the unloaded face's angle to the web
    long double landLength = 0;      // the bevel's length along the web
    long double setGap = 0;          // Stiff: the unloaded land's gap; Bent: its exit edge's
    long double bevelAngle = 0;      // Bent: degrees the unloaded bevel closes toward the exit
    long double freeLength = 0;      // from the holder to the tip
    long double plateStiffness = 0;  // E t^3 / (12 (1 - nu^2)) per unit width
};

struct CoupledOptions {
    // Both mismatches of the equilibrium, the gap's relative to the gap and
    // the rotation's relative to the tip angle, end below this.
    long double tolerance = 1e-8L;
    // The bead is solved far inside it, so that its noise does not reach
    // the Newton steps.
    LubricationOptions lubrication{1e-12L};
};

struct FlexibleBladeSolution {
    BladeTip tip;                 // the loaded tip
    long double minimumGap = 0;   // cm
    long double tipAngle = 0;     // degrees: the loaded face's angle to the web
    long double landSlope = 0;    // degrees: the loaded land's opening toward the exit
    TipMotion motion;             // deflection (cm) and rotation (radians) of the tip
    BeadSolution bead;            // Hp, load, pressures, shear at the exit
    long double gapResidual = 0;       // |deflection the load gives - deflection| / minimum gap
    long double rotationResidual = 0;  // |rotation the load gives - rotation| / tip angle (radians)
    int iterations = 0;                // Newton steps after the start
};

// Refuses a setting outside the model (ModelInputError), as the solve
// does before it starts: so that a front end can refuse it before other
// work.
void CheckFlexibleBladeSetting(const FlexibleBladeSetting& setting, const CoupledOptions& options = {});

// The unloaded tip of a setting (its motion zero).
BladeTip UnloadedTip(const FlexibleBladeSetting& setting);
// The tip after a motion: the corner gap grows by the deflection, the land
// opens and the face flattens by the rotation.
BladeTip MovedTip(const FlexibleBladeSetting& setting, const TipMotion& motion);

// The equilibrium of blade and bead: the tip's motion is the cantilever's
// response to the bead's pressure (spread over the blade, at its distance
// from the tip along the web), and the pressure is the bead's on the moved
// tip. Solved by Newton's method in (log of the minimum gap, rotation),
// starting from the equilibrium without rotation (a bracketed root in the
// gap). Refuses a setting outside the model (ModelInputError), and a blade
// pressed so hard that no film of 0.01 micrometre carries it.
FlexibleBladeSolution SolveFlexibleBlade(const FlexibleBladeSetting& setting, const FlowLaw& fluid,
                                         long double webSpeed, const CoupledOptions& options = {});

}  // namespace vantrel::physics
