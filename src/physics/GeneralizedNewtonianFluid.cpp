#include "physics/GeneralizedNewtonianFluid.h"

#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantrel::physics {

long double GeneralizedNewtonianFluid::WebStress(long double G, long double H, long double U) const {
    // Drag flow: a uniform stress at the shear rate -U/H.
    const long double drag = Stress(-U / H);
    if (G == 0) return drag;
    const long double half = G * H / 2;
    // A stress that hardly varies across the gap: the mid-gap stress is the
    // drag flow's but for terms of order (half / drag)^2, far below the
    // last bit, and the velocity condition could not resolve it anyway.
    if (std::fabs(half) < 1e-12L * std::fabs(drag)) return drag - half;
    // The miss of the velocity condition against the stress at mid-gap,
    // monotone in it: it has the sign of G at 0 and the opposite one far
    // below.
    auto miss = [&](long double middle) { return Phi(middle + half) - Phi(middle - half) + U * G; };
    const long double atZero = U * G;
    long double low = -(std::fabs(drag) + std::fabs(half));
    long double lowMiss = miss(low);
    for (int widen = 0; (lowMiss > 0) == (atZero > 0); ++widen) {
        if (widen == 200 || !std::isfinite(lowMiss))
            throw std::runtime_error("the stress across a gap of " + std::to_string(double(H)) +
                                     " cm at dP/dx = " + std::to_string(double(G)) + " Pa/cm cannot be bracketed");
        low *= 2;
        lowMiss = miss(low);
    }
    if (lowMiss == 0) return low - half;
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(miss, low, 0.0L, lowMiss, atZero,
                                                          boost::math::tools::eps_tolerance<long double>(60),
                                                          iterations);
    return a + (b - a) / 2 - half;
}

long double GeneralizedNewtonianFluid::DragExcess(long double G, long double H, long double U) const {
    if (G == 0) return 0;
    const long double half = G * H / 2;
    const long double middle = WebStress(G, H, U) + half;
    return ExcessIntegral(middle, half) / (G * G);
}

long double GeneralizedNewtonianFluid::Flux(long double G, long double H, long double U) const {
    return U * H / 2 - DragExcess(G, H, U);
}

WallShear GeneralizedNewtonianFluid::Shear(long double G, long double H, long double U) const {
    const long double tau0 = WebStress(G, H, U);
    const long double tau1 = tau0 + G * H;
    WallShear shear;
    shear.webShearRate = ShearRate(tau0);
    shear.bladeShearRate = ShearRate(tau1);
    const bool atWeb = std::fabs(shear.webShearRate) >= std::fabs(shear.bladeShearRate);
    shear.shearRate = atWeb ? shear.webShearRate : shear.bladeShearRate;
    const long double tau = atWeb ? tau0 : tau1;
    shear.apparentViscosity = shear.shearRate == 0 ? ViscosityAt(0) : tau / shear.shearRate;
    return shear;
}

}  // namespace vantrel::physics
