#pragma once
#include <functional>

#include "physics/FlowLaw.h"
#include "physics/GapProfile.h"

namespace vantrel::physics {

// The continuous lubrication problem on any gap and any liquid: the flux q
// is the same at every x, dP/dx = G(q, H(x)) is the liquid's inverse flux
// law, and the pressure vanishes at both ends of the bead,
//   P(x) = integral from 0 to x of G(q, H(s)) ds,   P(L) = 0.
// P(L) falls as q grows, from positive at q = U Hmin / 2 (G >= 0
// everywhere) to negative at q = U Hmax / 2, so the q that balances it is
// bracketed there and refined (Boost.Math's TOMS 748); every integral is
// adaptive Gauss-Kronrod on the gap's smooth pieces, with its error
// estimate. Lengths cm, speeds cm/s, pressures Pa.

// The default relative tolerance of Hp: the solver ends when the bracket
// of q is narrower than a tenth of it, with every integral within a
// hundredth of it of its own size.
inline constexpr long double DefaultRelativeTolerance = 1e-10L;

struct LubricationOptions {
    long double relativeTolerance = DefaultRelativeTolerance;  // 1e-16 to 1e-3
};

struct BeadSolution {
    long double flowRate = 0;       // q, cm^2/s
    long double filmThickness = 0;  // Hp = q / U, cm
    long double maximumPressure = 0;           // Pa (0 at the ends when P < 0 inside)
    long double maximumPressurePosition = 0;   // cm from the upstream end
    long double minimumPressure = 0;           // Pa: below 0 where a diverging gap sucks
    long double load = 0;                      // N/m: the integral of P over the bead
    long double exitMoment = 0;                // N (N.m per m): the integral of P (L - x)
    // At the exit, on the land: the shear and apparent viscosity there.
    WallShear exitShear;
    // |P(L)| over the integral of |dP/dx|: how well the found q balances
    // the bead, and the quadrature's own error estimate of that integral
    // in the same measure.
    long double balanceResidual = 0;
    long double integrationError = 0;
};

// Solves the bead; refuses a gap that is not positive, a web speed that is
// not positive or a tolerance outside its range (ModelInputError).
BeadSolution SolveBead(const GapProfile& gap, const FlowLaw& fluid, long double webSpeed,
                       const LubricationOptions& options = {});

// The pressure at x of the bead with flux q: the integral of G from 0.
long double BeadPressure(const GapProfile& gap, const FlowLaw& fluid, long double webSpeed, long double flowRate,
                         long double x, const LubricationOptions& options = {});

// The integral of P(x) k(x) over the bead for a weight k, given as its tail
// K(x) = integral from x to L of k (so that K(L) = 0): by parts, with
// P(0) = P(L) = 0, it is the integral of G(x) K(x). Pa.cm^2 times the
// unit of k.
long double WeightedPressureIntegral(const GapProfile& gap, const FlowLaw& fluid, long double webSpeed,
                                     long double flowRate, const std::function<long double(long double)>& tail,
                                     const LubricationOptions& options = {});

}  // namespace vantrel::physics
