#pragma once
#include <optional>

#include "physics/CarreauLaw.h"

namespace vantrel::physics {

// The shear rates at the two walls of a gap: the web (y = 0) and the blade.
struct WallRates {
    long double web = 0, blade = 0;
};

// The flow of a Carreau liquid through one gap H between the web at U and
// the blade, written in the wall shear rates g0 (web) and g1 (blade), in
// which the law needs no inverse. With T0 = T(g0), T1 = T(g1), c = U/H:
//   G = (T1 - T0) / H,
//   the velocity condition   integral from g0 to g1 of T'(g) (g + c) dg = 0,
//   in closed form           Phi(T1) - Phi(T0) + U G = 0,
//   the drag excess          U H / 2 - q = E / G^2,
//   E = integral from g0 to g1 of (T(g) - Tm) g T'(g) dg,   Tm = (T0 + T1) / 2,
// and along the solutions of the velocity condition
//   dE/dG = -G H^2 (g0 + c) (g1 + c) / (g1 - g0),
// so that the gradient of a flux is found by Newton's method on G, each of
// its steps one solve of the velocity condition and one quadrature of E.
class CarreauGapFlow {
public:
    CarreauGapFlow(const CarreauLaw& law, long double H, long double U);

    // The wall shear rates under the gradient G, by Newton's method on the
    // stress at mid-gap (the velocity condition's slope in it is g1 - g0),
    // each wall's inverse started from `start`. Empty if it does not settle.
    std::optional<WallRates> RatesFor(long double G, const WallRates& start) const;

    // E for the wall rates, by a fixed Gauss-Legendre rule (see the .cpp).
    long double Excess(const WallRates& rates) const;

    // The G at which the flux is q; empty if Newton's method does not
    // settle, so that the caller can fall back on its bracketing search.
    std::optional<long double> GradientFor(long double q) const;

private:
    CarreauLaw law_;
    long double H_, U_;
};

}  // namespace vantrel::physics
