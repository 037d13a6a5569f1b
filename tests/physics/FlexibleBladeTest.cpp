// The blade that bends: its rigid limits, the equilibrium's residual
// recomputed from its own answer, and the tip against the beam formulas
// with the bead's load and moment.
#include <gtest/gtest.h>

#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ValidationPrint.h"
#include "model/ClosedFormPressure.h"
#include "physics/Cantilever.h"
#include "physics/FlexibleBlade.h"
#include "physics/GapForLoad.h"
#include "physics/ModelInputError.h"
#include "physics/NewtonianFluid.h"
#include "physics/PowerLawFluid.h"

namespace vantrel::physics {
namespace {

long double Relative(long double a, long double b) { return std::fabs(a - b) / std::fabs(b); }

// 0.381 mm of steel: E 210 GPa, nu 0.3.
const long double SteelBlade = Cantilever::PlateStiffness(210e9L, 0.0381L, 0.3L);

FlexibleBladeSetting StiffDefault(long double stiffness, long double freeLength = 1.5L) {
    FlexibleBladeSetting s;
    s.mode = BladeMode::Stiff;
    s.beadWidth = 0.5;
    s.holderAngle = 30;
    s.landLength = 0.01L / std::sin(Radians(30));
    s.setGap = 0.002;
    s.freeLength = freeLength;
    s.plateStiffness = stiffness;
    return s;
}

FlexibleBladeSetting BentIntoTheWeb(long double stiffness, long double freeLength) {
    FlexibleBladeSetting s;
    s.mode = BladeMode::Bent;
    s.beadWidth = 0.5;
    s.holderAngle = 12;
    s.landLength = 0.05;
    s.setGap = -0.002;  // pressed 20 um into the web
    s.bevelAngle = 2;
    s.freeLength = freeLength;
    s.plateStiffness = stiffness;
    return s;
}

TEST(FlexibleBlade, AnUnbendingBladeIsTheRigidOne) {
    const NewtonianFluid fluid(0.05);
    const FlexibleBladeSetting s = StiffDefault(1e40L);
    const FlexibleBladeSolution f = SolveFlexibleBlade(s, fluid, 2500);
    const BeadSolution rigid = SolveBead(TipGap(RigidBladeTip(0.5, 0.002, 0.01, 30)), fluid, 2500);
    EXPECT_LT(Relative(f.bead.filmThickness, rigid.filmThickness), 1e-10);
    EXPECT_LT(Relative(f.bead.load, rigid.load), 1e-10);
    EXPECT_LT(Relative(f.minimumGap, 0.002L), 1e-12);
    EXPECT_LT(std::fabs(f.motion.rotation), 1e-20L);
}

TEST(FlexibleBlade, ARigidBladeUnderALoadHasTheClosedFormsGap) {
    // The gap at which the continuous solution carries 0.3 N/m, found on
    // the closed forms, against the general solver's.
    const long double load = 0.3;
    RunParameters p;
    p.L = 0.5;
    p.ht = 0.01;
    p.theta = 60;
    p.U = 200;
    p.mu = 0.005;
    auto miss = [&](long double logGap) {
        p.H0 = static_cast<double>(std::exp(logGap));
        return ClosedFormSolution(p).Load - load;
    };
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(miss, std::log(1e-5L), std::log(0.5L),
                                                          boost::math::tools::eps_tolerance<long double>(50),
                                                          iterations);
    const long double closedFormGap = std::exp(a + (b - a) / 2);
    const GapForLoadAnswer answer = RigidGapForLoad(0.5, 0.01, 60, NewtonianFluid(0.005), 200, load);
    // The closed form takes its gap as a double.
    EXPECT_LT(Relative(answer.gap, closedFormGap), 1e-9);
    EXPECT_LT(Relative(answer.bead.load, load), 1e-9);
}

struct Coupled {
    const char* name;
    FlexibleBladeSetting setting;
    long double n;  // power-law index (1: Newtonian 0.05 Pa.s)
};

class FlexibleBladeEquilibrium : public testing::TestWithParam<Coupled> {};

TEST_P(FlexibleBladeEquilibrium, HoldsWhenItsResidualIsRecomputed) {
    const Coupled& c = GetParam();
    // The Newtonian colour through its own closed-form law: the power law
    // of index 1 gives the same answer (ShearThinningLimits) at many
    // times the cost of every coupled iteration.
    const NewtonianFluid newtonian(0.05L);
    const PowerLawFluid thinning(0.05L * std::pow(1e4L, 1 - c.n), c.n);
    const FlowLaw& fluid = c.n == 1 ? static_cast<const FlowLaw&>(newtonian) : thinning;
    const long double U = 2500;
    const FlexibleBladeSolution f = SolveFlexibleBlade(c.setting, fluid, U);
    EXPECT_LE(f.gapResidual, 1e-8) << c.name;
    EXPECT_LE(f.rotationResidual, 1e-8) << c.name;
    // From the answer alone: the moved tip's bead, and the cantilever's
    // response to its pressure, must give back the motion.
    const BladeTip tip = MovedTip(c.setting, f.motion);
    const GapProfile gap = TipGap(tip);
    const BeadSolution bead = SolveBead(gap, fluid, U, {1e-12L});
    const Cantilever blade(c.setting.freeLength, c.setting.plateStiffness);
    const long double L = c.setting.beadWidth;
    const long double deflection = WeightedPressureIntegral(
        gap, fluid, U, bead.flowRate, [&](long double x) { return blade.InfluenceFromTipTo(L - x).deflection; },
        {1e-12L});
    const long double rotation = WeightedPressureIntegral(
        gap, fluid, U, bead.flowRate, [&](long double x) { return blade.InfluenceFromTipTo(L - x).rotation; },
        {1e-12L});
    EXPECT_LT(std::fabs(deflection - f.motion.deflection), 2e-8L * f.minimumGap) << c.name;
    EXPECT_LT(std::fabs(rotation - f.motion.rotation), 2e-8L * tip.faceAngle) << c.name;
    // The tip formulas with the bead's load F and its moment M about the
    // tip (a couple against F's): F l^3/3D - M l^2/2D, F l^2/2D - M l/D,
    // exact but for terms of order (a/l)^2, a = M/F the centre of pressure.
    const long double F = bead.load * 100, M = bead.exitMoment * 1e4;  // Pa.cm, Pa.cm^2
    const TipMotion tipForce = blade.UnderForce(F, 0), tipCouple = blade.UnderTipMoment(-M);
    const long double centre = M / F / c.setting.freeLength;
    EXPECT_LT(Relative(tipForce.deflection + tipCouple.deflection, f.motion.deflection), 3 * centre * centre) << c.name;
    EXPECT_LT(Relative(tipForce.rotation + tipCouple.rotation, f.motion.rotation), 3 * centre * centre) << c.name;
    if (PrintValidation())
        std::printf("| %s | %.4f | %.4f | %.3f | %.4f | %.4f | %.1f | %.3f | %.1e | %d |\n", c.name,
                    double(f.minimumGap * 1e4), double(f.bead.filmThickness * 1e4), double(f.tipAngle),
                    double(f.landSlope), double(f.bead.load), double(f.motion.deflection * 1e4),
                    double(Degrees(f.motion.rotation)), double(std::fmax(f.gapResidual, f.rotationResidual)),
                    f.iterations);
}

INSTANTIATE_TEST_SUITE_P(
    Blades, FlexibleBladeEquilibrium,
    testing::Values(Coupled{"stiff, 15 mm, Newtonian", StiffDefault(SteelBlade), 1},
                    Coupled{"stiff, 0.1 x steel, Newtonian", StiffDefault(SteelBlade / 10), 1},
                    Coupled{"bent, 10 mm, Newtonian", BentIntoTheWeb(SteelBlade, 1.0L), 1},
                    Coupled{"bent, 20 mm, Newtonian", BentIntoTheWeb(SteelBlade, 2.0L), 1}),
    [](const testing::TestParamInfo<Coupled>& info) { return std::to_string(info.index); });

TEST(FlexibleBlade, ALongerFreeLengthLeavesAThickerCoat) {
    // The engineer's question: a colour (here Newtonian, 0.1 Pa.s) at
    // 1500 m/min under a bent steel blade, free lengths 10 to 20 mm.
    const NewtonianFluid colour(0.1);
    long double previous = 0;
    for (long double length : {1.0L, 1.25L, 1.5L, 1.75L, 2.0L}) {
        const FlexibleBladeSolution f = SolveFlexibleBlade(BentIntoTheWeb(SteelBlade, length), colour, 2500);
        EXPECT_GT(f.bead.filmThickness, previous) << double(length);
        previous = f.bead.filmThickness;
        if (PrintValidation())
            std::printf("| %.1f | %.3f | %.3f | %.3f | %.4f | %.3f | %.0f |\n", double(length * 10),
                        double(f.minimumGap * 1e4), double(f.bead.filmThickness * 1e4), double(f.tipAngle),
                        double(f.landSlope), double(f.bead.load), double(std::fabs(f.bead.exitShear.shearRate)));
    }
}

}  // namespace
}  // namespace vantrel::physics
