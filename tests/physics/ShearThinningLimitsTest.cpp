// The limits the shear-thinning liquids must reach: index 1 and a Carreau
// liquid without thinning are Newtonian, a Carreau liquid far past its
// bend is a power law, and the shear at the land is the Newtonian one
// there when nothing thins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "ValidationPrint.h"
#include "physics/BladeTipGap.h"
#include "physics/CarreauFluid.h"
#include "physics/LubricationSolver.h"
#include "physics/NewtonianFluid.h"
#include "physics/PowerLawFluid.h"

namespace vantrel::physics {
namespace {

long double Relative(long double a, long double b) { return std::fabs(a - b) / std::fabs(b); }

struct Limit {
    const char* name;
    std::shared_ptr<FlowLaw> fluid;
    std::shared_ptr<FlowLaw> limit;
    double within;
};

// The default blade (0.5 cm bead, 20 um gap, 0.1 mm thick, 60 degrees,
// 2000 mm/s) and a shallow one.
const BladeTip Tips[] = {RigidBladeTip(0.5, 0.002, 0.01, 60), RigidBladeTip(0.5, 0.002, 0.01, 8)};

void CheckLimits(const std::vector<Limit>& limits) {
    for (const BladeTip& tip : Tips)
        for (const Limit& c : limits) {
            const GapProfile gap = TipGap(tip);
            const BeadSolution s = SolveBead(gap, *c.fluid, 200);
            const BeadSolution l = SolveBead(gap, *c.limit, 200);
            EXPECT_LT(Relative(s.filmThickness, l.filmThickness), c.within) << c.name;
            EXPECT_LT(Relative(s.maximumPressure, l.maximumPressure), 10 * c.within) << c.name;
            EXPECT_LT(Relative(s.load, l.load), 10 * c.within) << c.name;
            EXPECT_LT(Relative(s.exitShear.shearRate, l.exitShear.shearRate), 10 * c.within) << c.name;
            if (PrintValidation())
                std::printf("| %s | %.0f deg | %.10g | %.10g | %.1e | %.1e |\n", c.name, double(Degrees(tip.faceAngle)),
                            double(s.filmThickness), double(l.filmThickness),
                            double(Relative(s.filmThickness, l.filmThickness)), double(Relative(s.load, l.load)));
        }
}

TEST(ShearThinningLimits, PowerLawOfIndexOneIsNewtonian) {
    CheckLimits({{"power law n = 1", std::make_shared<PowerLawFluid>(0.005, 1), std::make_shared<NewtonianFluid>(0.005),
                  1e-10}});
}

TEST(ShearThinningLimits, CarreauReachesItsLimits) {
    const std::vector<Limit> limits = {
        {"Carreau n = 1", std::make_shared<CarreauFluid>(0.05, 0.001, 0.1, 1), std::make_shared<NewtonianFluid>(0.05),
         1e-10},
        {"Carreau mu_inf = mu0", std::make_shared<CarreauFluid>(0.05, 0.05, 0.1, 0.4),
         std::make_shared<NewtonianFluid>(0.05), 1e-10},
        // lambda gamma near 1e6 across the gap: (1 + x)^((n-1)/2) is the
        // power law to 1e-12 except where the shear passes through zero.
        {"Carreau far past its bend", std::make_shared<CarreauFluid>(2, 0, 100, 0.5),
         std::make_shared<PowerLawFluid>(2 * std::pow(100.0L, -0.5L), 0.5), 1e-7},
    };
    CheckLimits(limits);
}

TEST(ShearThinningLimits, TheLandsShearIsTheNewtonianOneWithoutThinning) {
    // On the land dP/dx = 12 mu (U H0 / 2 - q) / H0^3, so that the shear
    // rates at web and blade are -U/H0 -+ 6 (U H0 / 2 - q) / H0^2.
    const long double U = 200, H0 = 0.002;
    const GapProfile gap = TipGap(RigidBladeTip(0.5, H0, 0.01, 60));
    const BeadSolution s = SolveBead(gap, PowerLawFluid(0.005, 1), U);
    const long double excess = U * H0 / 2 - s.flowRate;
    EXPECT_LT(Relative(s.exitShear.webShearRate, -U / H0 - 6 * excess / (H0 * H0)), 1e-12);
    EXPECT_LT(Relative(s.exitShear.bladeShearRate, -U / H0 + 6 * excess / (H0 * H0)), 1e-12);
    EXPECT_LT(Relative(s.exitShear.apparentViscosity, 0.005L), 1e-12);
}

TEST(ShearThinningLimits, AThinningColourWorksFarDownItsFlowCurveAtTheLand) {
    // A coating colour of 1 Pa.s at rest, thinning with index 0.4 past
    // 1/lambda = 100 1/s, at 1500 m/min under a 20 um land: the shear rate
    // there is some 10^6 1/s and the viscosity a small part of mu0; a
    // thinner liquid carries less pressure, so the film is thicker than
    // the Newtonian one at mu0 would leave... and the load is far smaller.
    const long double U = 2500;  // 1500 m/min in cm/s
    const GapProfile gap = TipGap(RigidBladeTip(0.5, 0.002, 0.01, 30));
    const CarreauFluid colour(1, 0.002, 0.01, 0.4);
    const BeadSolution s = SolveBead(gap, colour, U);
    const BeadSolution newtonian = SolveBead(gap, NewtonianFluid(1), U);
    EXPECT_GT(std::fabs(s.exitShear.shearRate), 1e5L);
    EXPECT_LT(s.exitShear.apparentViscosity, 0.05L);
    EXPECT_GT(s.exitShear.apparentViscosity, 0.002L);
    EXPECT_LT(s.load, newtonian.load / 10);
    EXPECT_LT(s.balanceResidual, 1e-10);
}

}  // namespace
}  // namespace vantrel::physics
