// The power-law liquid against the lubrication results derived for it in
// the position zeta = y*/H of the plane of zero shear stress (the working
// is in docs/validation.md): a second route to the same answers, sharing
// no code with the solver's stress-based flux.
#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ValidationPrint.h"
#include "physics/LubricationSolver.h"
#include "physics/PowerLawFluid.h"

namespace vantrel::physics {
namespace {

// With s = 1/n:
//   D(zeta) = |1 - zeta|^(s+1) - |zeta|^(s+1),
//   N(zeta) = (sign(1 - zeta) |1 - zeta|^(s+2) + sign(zeta) |zeta|^(s+2)) / (s+2) - |zeta|^(s+1),
//   psi = q / (U H) = 1 - N / D,   g = G H^(n+1) / (m U^n) = -sign(D) ((s+1) / |D|)^n.
struct ZeroStressPlane {
    long double n;
    long double s() const { return 1 / n; }
    long double D(long double z) const {
        return std::pow(std::fabs(1 - z), s() + 1) - std::pow(std::fabs(z), s() + 1);
    }
    long double N(long double z) const {
        return (std::copysign(std::pow(std::fabs(1 - z), s() + 2), 1 - z) +
                std::copysign(std::pow(std::fabs(z), s() + 2), z)) /
                   (s() + 2) -
               std::pow(std::fabs(z), s() + 1);
    }
    long double Psi(long double z) const { return 1 - N(z) / D(z); }
    long double ScaledGradient(long double z) const {
        const long double d = D(z);
        return -std::copysign(std::pow((s() + 1) / std::fabs(d), n), d);
    }
    // zeta = 1/2 + 1/w: w > 0 gives psi below 1/2 (G > 0), w < 0 above.
    long double ScaledGradientAtPsi(long double psi) const {
        // Next to drag flow the zero-stress plane runs off to infinity; there
        // the law is linear, G = 12 mu_t (U H / 2 - q) / H^3 with the tangent
        // viscosity mu_t = n m (U/H)^(n-1), that is g = 12 n (1/2 - psi).
        if (std::fabs(psi - 0.5L) < 1e-5L) return 12 * n * (0.5L - psi);
        auto miss = [&](long double w) { return Psi(0.5L + 1 / w) - psi; };
        long double a = psi < 0.5L ? 1e-6L : -1e6L;
        long double b = psi < 0.5L ? 1e6L : -1e-6L;
        std::uintmax_t iterations = 300;
        const auto [lo, hi] = boost::math::tools::toms748_solve(
            miss, a, b, boost::math::tools::eps_tolerance<long double>(52), iterations);
        return ScaledGradient(0.5L + 1 / (lo + (hi - lo) / 2));
    }
};

// A flux at a chosen zero-stress plane, against the solver's flux law.
TEST(PowerLawFlux, AgreesWithTheZeroStressPlaneForm) {
    const long double m = 0.8, U = 150, H = 0.003;
    for (long double n : {0.25L, 0.5L, 0.8L, 1.0L, 1.6L})
        for (long double zeta : {-2.0L, -0.3L, 0.1L, 0.45L, 0.55L, 0.9L, 1.7L, 6.0L}) {
            const ZeroStressPlane plane{n};
            const long double G = plane.ScaledGradient(zeta) * m * std::pow(U, n) / std::pow(H, n + 1);
            const long double q = plane.Psi(zeta) * U * H;
            const PowerLawFluid fluid(m, n);
            EXPECT_NEAR(static_cast<double>(fluid.Flux(G, H, U) / q), 1, 1e-13) << "n " << double(n) << " zeta " << double(zeta);
            EXPECT_NEAR(static_cast<double>(fluid.Gradient(q, H, U) / G), 1, 1e-12) << "n " << double(n) << " zeta " << double(zeta);
        }
}

TEST(PowerLawFlux, IndexOneIsTheNewtonianLaw) {
    const ZeroStressPlane plane{1};
    for (long double psi : {0.1L, 0.3L, 0.49L, 0.51L, 0.8L})
        EXPECT_NEAR(static_cast<double>(plane.ScaledGradientAtPsi(psi)), static_cast<double>(12 * (0.5L - psi)), 1e-12);
}

// The plane blade, gap h0 at the exit to k h0 upstream: with psi = q/(U H)
// as the variable of integration, P(L) = 0 becomes
//   integral from psi0 / k to psi0 of psi^(n-1) g(psi) d psi = 0,   psi0 = Hp / h0,
// so that Hp / h0 depends on n and k alone (k / (k+1) when n = 1).
long double PlaneBladeFilmRatio(long double n, long double k) {
    const ZeroStressPlane plane{n};
    auto balance = [&](long double psi0) {
        auto integrand = [&](long double psi) { return std::pow(psi, n - 1) * plane.ScaledGradientAtPsi(psi); };
        using Q = boost::math::quadrature::gauss_kronrod<long double, 31>;
        // Split where the zero-stress plane meets a wall (zeta = 1 and 0,
        // psi = 1/(s+2) and (s+1)/(s+2)): g is not smooth there.
        const long double s = 1 / n;
        long double cuts[] = {psi0 / k, 1 / (s + 2), (s + 1) / (s + 2), psi0};
        long double total = 0;
        long double from = psi0 / k;
        for (long double cut : cuts) {
            if (cut <= from || cut > psi0) continue;
            total += Q::integrate(integrand, from, cut, 15, 1e-13L);
            from = cut;
        }
        return total;
    };
    std::uintmax_t iterations = 200;
    const auto [lo, hi] = boost::math::tools::toms748_solve(balance, 0.5000001L, 0.999L,
                                                            boost::math::tools::eps_tolerance<long double>(42),
                                                            iterations);
    return lo + (hi - lo) / 2;
}

struct PlaneBlade {
    long double n, k;
};

class PowerLawPlaneBlade : public testing::TestWithParam<PlaneBlade> {};

TEST_P(PowerLawPlaneBlade, SolverAgreesWithTheSimilarityIntegral) {
    const auto [n, k] = GetParam();
    const long double h0 = 0.002, L = 0.5, U = 200, m = 0.3;
    GapProfile plane;
    plane.length = L;
    plane.height = [=](long double x) { return h0 + (k - 1) * h0 * (L - x) / L; };
    const BeadSolution s = SolveBead(plane, PowerLawFluid(m, n), U);
    // Index 1 is the Newtonian plane blade, Hp / h0 = k / (k+1).
    const long double expected = n == 1 ? k / (k + 1) : PlaneBladeFilmRatio(n, k);
    EXPECT_NEAR(static_cast<double>(s.filmThickness / h0), static_cast<double>(expected), 1e-9 * double(expected));
    if (PrintValidation())
        std::printf("| %.2f | %.0f | %.10f | %.10f | %.1e |\n", double(n), double(k), double(s.filmThickness / h0),
                    double(expected), double(std::fabs(s.filmThickness / h0 - expected) / expected));
}

INSTANTIATE_TEST_SUITE_P(IndexAndHeightRatio, PowerLawPlaneBlade,
                         testing::Values(PlaneBlade{0.3L, 2}, PlaneBlade{0.5L, 2}, PlaneBlade{0.8L, 2},
                                         PlaneBlade{1, 2}, PlaneBlade{1.5L, 2}, PlaneBlade{0.3L, 5},
                                         PlaneBlade{0.5L, 5}, PlaneBlade{0.8L, 5}, PlaneBlade{1, 5},
                                         PlaneBlade{1.5L, 5}));

}  // namespace
}  // namespace vantrel::physics
