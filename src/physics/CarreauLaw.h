#pragma once

namespace vantrel::physics {

// The closed forms of the Carreau law at a shear rate g, which every step of
// its flux is made of:
//   T(g) = (mu_inf + (mu0 - mu_inf) (1 + x)^((n-1)/2)) g,   x = (lambda g)^2,
//   T'(g) = mu_inf + (mu0 - mu_inf) (1 + x)^((n-3)/2) (1 + n x),
//   Phi = g T - mu_inf g^2 / 2 - (mu0 - mu_inf) ((1 + x)^((n+1)/2) - 1) / (lambda^2 (n+1)),
// Phi(T(g)) the integral of the inverse law from 0 to T(g). The powers are
// exp(p log1p(x)): the C library's powl of a long double costs several
// times as much and is the whole cost of the flux; the product's rounding
// stays within a few units of the last place for every x a gap meets.
struct CarreauLaw {
    long double mu0, muInf, lambda, n;

    struct Point {
        long double stress, slope;  // T(g) and T'(g)
    };
    Point At(long double shearRate) const;
    long double Stress(long double shearRate) const { return At(shearRate).stress; }
    long double Viscosity(long double shearRate) const;
    // Phi at the stress T(g), given g and T(g).
    long double PhiAt(long double shearRate, long double stress) const;
    // The shear rate of a stress by Newton's method from `guess` (any
    // value; its sign is ignored). T is concave for g > 0, so that every
    // step after the first approaches from below.
    long double ShearRateNear(long double stress, long double guess) const;
};

}  // namespace vantrel::physics
