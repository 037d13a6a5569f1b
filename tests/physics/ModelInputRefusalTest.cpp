// Every new input refused with its name, its value and the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "physics/BladeTipGap.h"
#include "physics/Cantilever.h"
#include "physics/CarreauFluid.h"
#include "physics/FlexibleBlade.h"
#include "physics/LubricationSolver.h"
#include "physics/ModelInputError.h"
#include "physics/NewtonianFluid.h"
#include "physics/PowerLawFluid.h"

namespace vantrel::physics {
namespace {

// Gives the setting that the blade refusals start from. Each of them spoils one input of its own
// copy, so the refusal can be traced to that input. The mode keeps its default here; the bevel
// case sets Bent itself.
FlexibleBladeSetting Stiff() {
    FlexibleBladeSetting s;
    s.beadWidth = 0.5;
    s.holderAngle = 30;
    s.landLength = 0.02;
    s.setGap = 0.002;
    s.freeLength = 1.5;
    s.plateStiffness = 1e6;
    return s;
}

// One row of the table: a call that must throw ModelInputError, and what the error must then
// report. The input name has to match in full, the reason only in part.
struct Refusal {
    const char* input;
    long double value;
    const char* reason;  // a part of it
    std::function<void()> attempt;
};

TEST(ModelInputRefusal, NamesTheInputItsValueAndWhy) {
    // The lambdas that solve a bead hold this fluid by reference, so it has to outlive the loop
    // that runs them.
    const NewtonianFluid water(0.001);
    const Refusal refusals[] = {
        {"consistency m", 0, "must be positive", [] { PowerLawFluid(0, 0.5); }},
        {"power-law index n", 0.05L, "between 0.1 and 3", [] { PowerLawFluid(1, 0.05L); }},
        {"power-law index n", 5, "between 0.1 and 3", [] { PowerLawFluid(1, 5); }},
        {"zero-shear viscosity mu0", -1, "must be positive", [] { CarreauFluid(-1, 0, 1, 0.5); }},
        {"infinite-shear viscosity mu_inf", 2, "must not exceed", [] { CarreauFluid(1, 2, 1, 0.5); }},
        {"time constant lambda", 0, "must be positive", [] { CarreauFluid(1, 0, 0, 0.5); }},
        {"Carreau index n", 1.2L, "thins with shear", [] { CarreauFluid(1, 0, 1, 1.2L); }},
        {"viscosity mu", 0, "must be positive", [] { NewtonianFluid(0); }},
        {"blade angle theta", 90, "strictly between 0 and 90", [] { RigidBladeTip(0.5, 0.002, 0.01, 90); }},
        {"minimum gap H0", -0.001L, "must be positive", [] { RigidBladeTip(0.5, -0.001L, 0.01, 60); }},
        {"web speed U", 0, "must be positive",
         [&] { SolveBead(TipGap(RigidBladeTip(0.5, 0.002, 0.01, 60)), water, 0); }},
        {"relative tolerance", 1e-20L, "between 1e-16 and 1e-3",
         [&] { SolveBead(TipGap(RigidBladeTip(0.5, 0.002, 0.01, 60)), water, 100, {1e-20L}); }},
        {"Young's modulus E", -2e11L, "must be positive", [] { Cantilever::PlateStiffness(-2e11L, 0.04L, 0.3L); }},
        {"Poisson's ratio nu", 0.5L, "between 0 and 0.5", [] { Cantilever::PlateStiffness(2e11L, 0.04L, 0.5L); }},
        {"free length", 0, "must be positive", [] { Cantilever(0, 1e6); }},
        {"bead width L", 2, "must not exceed the blade's free length",
         [&] {
             // Wider than the 1.5 free length from Stiff(), while 2 would be a valid width on a
             // longer blade.
             auto s = Stiff();
             s.beadWidth = 2;
             SolveFlexibleBlade(s, water, 100);
         }},
        {"set gap", -0.001L, "bent mode",
         [&] {
             auto s = Stiff();
             s.setGap = -0.001L;
             SolveFlexibleBlade(s, water, 100);
         }},
        {"bevel angle", 60, "between 0 and 45",
         [&] {
             auto s = Stiff();
             s.mode = BladeMode::Bent;
             s.bevelAngle = 60;
             SolveFlexibleBlade(s, water, 100);
         }},
        {"gap at the blade exit", -0.00149358L, "would touch the web",
         [] {
             // The tip itself is valid; tilting its land makes it fail. The land is 0.01 / sin 45
             // = 0.01414 long and falls by 0.01414 tan 10 = 0.00249, more than the gap of 0.001,
             // which leaves about -0.00149 at the exit.
             BladeTip tip = RigidBladeTip(0.5, 0.001, 0.01, 45);
             tip.landSlope = -Radians(10);
             TipGap(tip);
         }},
    };
    for (const Refusal& r : refusals) {
        try {
            r.attempt();
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << r.input << " was not refused";
        } catch (const ModelInputError& e) {
            EXPECT_EQ(e.Input(), r.input);
            // The relative part allows for rounded table values such as the exit gap; the 1e-12
            // keeps a margin where the expected value is 0.
            EXPECT_NEAR(double(e.Value()), double(r.value), 1e-4 * std::fabs(double(r.value)) + 1e-12) << r.input;
            EXPECT_NE(e.Reason().find(r.reason), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the input's name.
            EXPECT_EQ(std::string(e.what()).rfind(r.input, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace vantrel::physics
