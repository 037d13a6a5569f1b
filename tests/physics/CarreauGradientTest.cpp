// The Carreau liquid's fast gradient (Newton's method in the wall shear
// rates, a fixed quadrature of the flux) across the gaps a bead meets: a
// diverging gap (G < 0), next to the pressure's turning point (H = 2 Hp),
// where a wall's shear passes through zero, far past the bend.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/CarreauFluid.h"

namespace vantrel::physics {
namespace {

struct Liquid {
    const char* name;
    long double mu0, muInf, lambda, n, U;
};

constexpr long double Hp = 0.001;  // 10 um

// Without thinning the gradient is the Newtonian one, 12 mu0 (U H / 2 - q) / H^3,
// next to the turning point too, where the flux's excess over q is a
// billionth of it.
TEST(CarreauGradient, IsTheNewtonianOneWithoutThinning) {
    const Liquid liquids[] = {
        {"index 1", 0.05, 0.001, 0.1, 1, 200},
        {"mu_inf = mu0", 0.05, 0.05, 0.1, 0.4, 200},
        {"index 1 at 1500 m/min", 1, 0.002, 0.01, 1, 2500},
    };
    const long double ratios[] = {1.01L, 1.5L, 1.999999999L, 2, 2.000000001L, 2.5L, 4, 10, 80};
    for (const Liquid& l : liquids) {
        const CarreauFluid fluid(l.mu0, l.muInf, l.lambda, l.n);
        const long double q = l.U * Hp;
        for (long double ratio : ratios) {
            const long double H = ratio * Hp;
            const long double newtonian = 12 * l.mu0 * (l.U * H / 2 - q) / (H * H * H);
            // The scale: the gradient of drag flow's whole flux.
            const long double scale = 6 * l.mu0 * l.U / (H * H);
            EXPECT_LT(std::fabs(fluid.Gradient(q, H, l.U) - newtonian), 1e-15L * scale + 1e-14L * std::fabs(newtonian))
                << l.name << " H/Hp " << double(ratio);
        }
    }
}

// Thinning, against the plain form (the bracketing search over the
// adaptive flux integral), which holds its own 1e-15 less well where a
// wall's shear passes 1/lambda (the fixed rule meets an adaptive 61-point
// reference in the same variable to 1e-18 there) and next to the turning
// point loses most digits of G: compared away from it.
TEST(CarreauGradient, IsThePlainBracketingSearchsGradient) {
    const Liquid liquids[] = {
        {"default colour", 0.05, 0.001, 0.1, 0.6, 200},
        {"far past its bend", 2, 0, 100, 0.5, 200},
        {"thin colour at 1500 m/min", 1, 0.002, 0.01, 0.4, 2500},
    };
    const long double ratios[] = {1.01L, 1.5L, 2.5L, 4, 10, 80};
    for (const Liquid& l : liquids) {
        const CarreauFluid fluid(l.mu0, l.muInf, l.lambda, l.n);
        const long double q = l.U * Hp;
        for (long double ratio : ratios) {
            const long double H = ratio * Hp;
            const long double fast = fluid.Gradient(q, H, l.U);
            const long double plain = fluid.FlowLaw::Gradient(q, H, l.U);
            EXPECT_LT(std::fabs(fast - plain), 1e-8L * std::fabs(plain))
                << l.name << " H/Hp " << double(ratio) << " fast " << double(fast) << " plain " << double(plain);
            EXPECT_EQ(fast > 0, ratio > 2) << l.name << " H/Hp " << double(ratio);
        }
    }
}

}  // namespace
}  // namespace vantrel::physics
