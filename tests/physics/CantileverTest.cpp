// The cantilever's tip against the textbook beam formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ValidationPrint.h"
#include "physics/BladeTipGap.h"
#include "physics/Cantilever.h"
#include "physics/ModelInputError.h"

namespace vantrel::physics {
namespace {

const long double L = 1.5, D = 2.0e6;  // cm, Pa.cm^3

TEST(Cantilever, TipForceAndTipMomentGiveTheBeamFormulas) {
    const Cantilever c(L, D);
    const TipMotion force = c.UnderForce(100, 0);
    EXPECT_NEAR(double(force.deflection), double(100 * L * L * L / (3 * D)), 1e-18);
    EXPECT_NEAR(double(force.rotation), double(100 * L * L / (2 * D)), 1e-18);
    // A couple as two opposite forces close together at the tip.
    const long double e = 1e-7L;
    const TipMotion near = c.UnderForce(100 / e, 0), far = c.UnderForce(-100 / e, e);
    const TipMotion couple = c.UnderTipMoment(100);
    EXPECT_NEAR(double((near.deflection + far.deflection) / couple.deflection), 1, 1e-6);
    EXPECT_NEAR(double((near.rotation + far.rotation) / couple.rotation), 1, 1e-6);
    EXPECT_NEAR(double(couple.deflection), double(100 * L * L / (2 * D)), 1e-18);
    EXPECT_NEAR(double(couple.rotation), double(100 * L / D), 1e-18);
    // A force at the clamp does not move the tip.
    EXPECT_EQ(c.UnderForce(100, L).deflection, 0);
}

TEST(Cantilever, AUniformLoadGivesTheBeamFormulas) {
    // w per unit length over the whole free length: w l^4 / 8D and w l^3 / 6D.
    const Cantilever c(L, D);
    const long double w = 250;
    const TipMotion spread = c.InfluenceFromTipTo(L);
    EXPECT_NEAR(double(w * spread.deflection / (w * L * L * L * L / (8 * D))), 1, 1e-15);
    EXPECT_NEAR(double(w * spread.rotation / (w * L * L * L / (6 * D))), 1, 1e-15);
    // The influence integrated to a grows by the point influence at a.
    for (long double a : {0.0L, 0.3L, 1.0L, 1.4L}) {
        const long double h = 1e-6L;
        const TipMotion up = c.InfluenceFromTipTo(a + h / 2), down = c.InfluenceFromTipTo(a - h / 2 < 0 ? 0 : a - h / 2);
        const long double width = a - h / 2 < 0 ? a + h / 2 : h;
        EXPECT_NEAR(double((up.deflection - down.deflection) / width / c.UnderForce(1, a).deflection), 1, 1e-6);
        EXPECT_NEAR(double((up.rotation - down.rotation) / width / c.UnderForce(1, a).rotation), 1, 1e-6);
    }
}

TEST(Cantilever, ASteelBladeBendsAsItsFreeLengthCubed) {
    // 0.381 mm of steel (E 210 GPa, nu 0.3) under 100 N/m (10^4 Pa.cm) at
    // the tip, free lengths 10 to 20 mm: 31 to 251 um and 0.27 to 1.1 degrees.
    const long double stiffness = Cantilever::PlateStiffness(210e9L, 0.0381L, 0.3L);
    const struct {
        long double length, deflectionUm, rotationDeg;
    } rows[] = {{1.0L, 31.35L, 0.2694L}, {1.5L, 105.8L, 0.6061L}, {2.0L, 250.7L, 1.0775L}};
    for (const auto& r : rows) {
        const TipMotion m = Cantilever(r.length, stiffness).UnderForce(1e4L, 0);
        EXPECT_NEAR(double(m.deflection * 1e4), double(r.deflectionUm), 0.05) << double(r.length);
        EXPECT_NEAR(double(Degrees(m.rotation)), double(r.rotationDeg), 0.0005) << double(r.length);
        if (PrintValidation())
            std::printf("| %.0f | %.1f | %.3f |\n", double(r.length * 10), double(m.deflection * 1e4),
                        double(Degrees(m.rotation)));
    }
}

}  // namespace
}  // namespace vantrel::physics
