/*
 * Gives the flux, its inverse and the wall shear of a constant-viscosity liquid in closed form,
 * without iteration. Flux and Gradient undo each other for the same H and U, and Gradient and
 * Shear divide by H, so the gap must not be zero.
 */
#include "physics/NewtonianFluid.h"

#include <cmath>

#include "physics/ModelInputError.h"

namespace vantrel::physics {

NewtonianFluid::NewtonianFluid(long double viscosity) : mu_(viscosity) {
    RequirePositive("viscosity mu", viscosity);
}

long double NewtonianFluid::Flux(long double G, long double H, long double U) const {
    return U * H / 2 - H * H * H * G / (12 * mu_);
}

long double NewtonianFluid::Gradient(long double q, long double H, long double U) const {
    // With U = 100, H = 0.01 and mu = 1, q = 0.5 gives 0 and q = 0.4 gives 1.2e6 Pa/cm.
    return 12 * mu_ * (U * H / 2 - q) / (H * H * H);
}

WallShear NewtonianFluid::Shear(long double G, long double H, long double U) const {
    // u = U (1 - y/H) + G y (y - H) / (2 mu): du/dy = -U/H + G (2y - H) / (2 mu).
    WallShear shear;
    shear.webShearRate = -U / H - G * H / (2 * mu_);
    shear.bladeShearRate = -U / H + G * H / (2 * mu_);
    // Keeps the sign of the larger rate; on a tie, as in pure drag flow, the web's is taken.
    shear.shearRate = std::fabs(shear.webShearRate) >= std::fabs(shear.bladeShearRate) ? shear.webShearRate
                                                                                        : shear.bladeShearRate;
    shear.apparentViscosity = mu_;
    return shear;
}

}  // namespace vantrel::physics
