#pragma once
#include "physics/FlowLaw.h"

namespace vantrel::physics {

// A liquid whose shear stress depends on the shear rate alone,
// tau = T(gamma) with T odd and increasing, integrated across the gap.
// With the lubrication balance d tau / dy = G the stress is linear across
// the gap, tau = tau0 + G y (tau0 at the web, tau1 = tau0 + G H at the
// blade), and with f the inverse of T (du/dy = f(tau)):
//   u(H) - u(0) = -U   gives   Phi(tau1) - Phi(tau0) = -U G,   Phi' = f,
//   U H / 2 - q  =  (1/G^2) integral from tau0 to tau1 of (s - taum) f(s) ds,
// taum = (tau0 + tau1) / 2 the stress at mid-gap. The first fixes taum (one
// root, bracketed: the stress at mid-gap is negative, the web drags the
// liquid); the second is ExcessIntegral, which is of order G^3 and is formed
// as an integral, not as a difference, so that the flux keeps its digits
// next to drag flow.
class GeneralizedNewtonianFluid : public FlowLaw {
public:
    long double Flux(long double G, long double H, long double U) const override;
    long double DragExcess(long double G, long double H, long double U) const override;
    WallShear Shear(long double G, long double H, long double U) const override;

    // T, its inverse f, Phi and the flux integral of the law.
    virtual long double Stress(long double shearRate) const = 0;
    virtual long double ShearRate(long double stress) const = 0;
    virtual long double Phi(long double stress) const = 0;
    // The integral from taum - a to taum + a of (s - taum) f(s) ds.
    virtual long double ExcessIntegral(long double taum, long double a) const = 0;

    // The stress at the web for a gradient G across a gap H.
    long double WebStress(long double G, long double H, long double U) const;
};

}  // namespace vantrel::physics
