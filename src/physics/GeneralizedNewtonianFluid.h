#pragma once
#include "physics/FlowLaw.h"

namespace vantrel::physics {

// A liquid whose shear stress depends on the shear rate alone,
// tau = T(gamma) with T odd and increasing, integrated across the gap.
// With the lubrication balance d tau / dy = G the stress is linear across
// the gap, tau = tau0 + G y (tau0 at the web, tau1 = tau0 + G H at the
// blade), and with f the inverse of T (du/dy = f(tau)):
//   u(H) - u(0) = -U   gives   Phi(tau1) - Phi(tau0) = -U G,   Phi' = f,
//   q = integral of u dy  =  -(1/G^2) integral from tau0 to tau1 of (s - tau0) f(s) ds.
// The first fixes tau0 (one root, bracketed: the stress at mid-gap is
// negative, the web drags the liquid); the second is FluxIntegral.
class GeneralizedNewtonianFluid : public FlowLaw {
public:
    long double Flux(long double G, long double H, long double U) const override;
    WallShear Shear(long double G, long double H, long double U) const override;

    // T, its inverse f, Phi and the flux integral of the law.
    virtual long double Stress(long double shearRate) const = 0;
    virtual long double ShearRate(long double stress) const = 0;
    virtual long double Phi(long double stress) const = 0;
    virtual long double FluxIntegral(long double tau0, long double tau1) const = 0;

    // The stress at the web for a gradient G across a gap H.
    long double WebStress(long double G, long double H, long double U) const;
};

}  // namespace vantrel::physics
