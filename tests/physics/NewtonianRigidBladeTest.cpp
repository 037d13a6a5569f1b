// The general solver with the Newtonian law on the program's rigid blade
// against the closed forms of the continuous solution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ValidationPrint.h"
#include "model/ClosedFormFilm.h"
#include "model/ClosedFormPressure.h"
#include "physics/BladeTipGap.h"
#include "physics/LubricationSolver.h"
#include "physics/NewtonianFluid.h"

namespace vantrel::physics {
namespace {

struct Blade {
    const char* name;
    double L, H0, ht, theta, U, mu;  // cm, degrees, cm/s, Pa.s
};

// Blades and gaps: the default, steep and shallow faces, a long and a very
// short bead, no land, a land of most of the bead, thin and thick gaps.
const Blade Blades[] = {
    {"default", 0.5, 0.002, 0.01, 60, 200, 0.005},
    {"shallow 5 deg", 0.5, 0.002, 0.01, 5, 200, 0.005},
    {"30 deg, slow", 0.3, 0.001, 0.02, 30, 10, 0.5},
    {"6 cm bead, 2 deg", 6, 0.002, 0.01, 2, 2500, 0.05},
    {"no land", 0.5, 0.002, 0, 45, 200, 0.005},
    {"land of most of the bead", 0.05, 0.002, 0.03, 45, 200, 0.005},
    {"0.1 um gap", 0.5, 1e-5, 0.01, 60, 200, 0.005},
    {"1 mm gap", 0.5, 0.1, 0.01, 10, 200, 0.005},
    {"89 deg", 0.5, 0.002, 0.01, 89, 200, 0.005},
};

long double Relative(long double a, long double b) { return std::fabs(a - b) / std::fabs(b); }

class NewtonianRigidBlade : public testing::TestWithParam<Blade> {};

TEST_P(NewtonianRigidBlade, ReproducesTheClosedFormsWithinTheTolerance) {
    const Blade& b = GetParam();
    RunParameters p;
    p.L = b.L;
    p.H0 = b.H0;
    p.ht = b.ht;
    p.theta = b.theta;
    p.U = b.U;
    p.mu = b.mu;
    const ContinuousSolution exact = ClosedFormSolution(p);
    const NewtonianFluid fluid(b.mu);
    const GapProfile gap = TipGap(RigidBladeTip(b.L, b.H0, b.ht, b.theta));
    const BeadSolution s = SolveBead(gap, fluid, b.U);

    // The closed forms are stored as doubles; 1e-10 is far above their
    // rounding.
    EXPECT_LT(Relative(s.filmThickness, exact.Hp), 1e-10) << b.name;
    EXPECT_LT(Relative(s.maximumPressure, exact.Pmax), 1e-10) << b.name;
    EXPECT_LT(Relative(s.maximumPressurePosition, exact.xPmax), 1e-10) << b.name;
    EXPECT_LT(Relative(s.load, exact.Load), 1e-10) << b.name;
    EXPECT_LT(s.balanceResidual, 1e-10) << b.name;
    // The pressure along the bead, against the closed form's.
    for (long double x : {0.1L * b.L, 0.5L * b.L, 0.9L * b.L, exact.xPmax + 0.0L}) {
        const long double closed = ClosedFormPressure(p, x);
        EXPECT_LT(std::fabs(BeadPressure(gap, fluid, b.U, s.flowRate, x) - closed), 1e-10L * exact.Pmax)
            << b.name << " at x = " << static_cast<double>(x);
    }
    if (PrintValidation())
        std::printf("| %s | %.9g | %.2e | %.2e | %.2e | %.2e |\n", b.name, exact.Hp,
                    static_cast<double>(Relative(s.filmThickness, exact.Hp)),
                    static_cast<double>(Relative(s.maximumPressure, exact.Pmax)),
                    static_cast<double>(Relative(s.load, exact.Load)), static_cast<double>(s.balanceResidual));
}

INSTANTIATE_TEST_SUITE_P(Blades, NewtonianRigidBlade, testing::ValuesIn(Blades));

TEST(NewtonianRigidBlade, ABeadWhollyOnTheLandIsDragFlowWithoutPressure) {
    const BeadSolution s = SolveBead(TipGap(RigidBladeTip(0.01, 0.002, 0.05, 30)), NewtonianFluid(0.005), 200);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.filmThickness), 0.001);
    EXPECT_EQ(s.maximumPressure, 0);
    EXPECT_EQ(s.load, 0);
}

TEST(NewtonianRigidBlade, ATighterToleranceComesCloserToTheClosedForm) {
    RunParameters p;
    p.L = 0.5;
    p.H0 = 0.002;
    p.ht = 0.01;
    p.theta = 60;
    p.U = 200;
    p.mu = 0.005;
    const long double exact = ClosedFormFilmThickness(p);
    const GapProfile gap = TipGap(RigidBladeTip(0.5, 0.002, 0.01, 60));
    for (long double tolerance : {1e-4L, 1e-7L, 1e-13L}) {
        const BeadSolution s = SolveBead(gap, NewtonianFluid(0.005), 200, {tolerance});
        EXPECT_LT(Relative(s.filmThickness, exact), tolerance) << static_cast<double>(tolerance);
    }
}

}  // namespace
}  // namespace vantrel::physics
