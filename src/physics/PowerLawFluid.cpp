#include "physics/PowerLawFluid.h"

#include <cmath>

#include "physics/ModelInputError.h"

namespace vantrel::physics {

PowerLawFluid::PowerLawFluid(long double consistency, long double index) : m_(consistency), n_(index) {
    RequirePositive("consistency m", consistency);
    RequireWithin("power-law index n", index, 0.1L, 3,
                  "must lie between 0.1 and 3 (coating colours lie between 0.2 and 1)");
    s_ = 1 / n_;
}

long double PowerLawFluid::Stress(long double g) const {
    return std::copysign(m_ * std::pow(std::fabs(g), n_), g);
}

long double PowerLawFluid::ShearRate(long double tau) const {
    return std::copysign(std::pow(std::fabs(tau) / m_, s_), tau);
}

long double PowerLawFluid::Phi(long double tau) const {
    return std::fabs(tau) * std::pow(std::fabs(tau) / m_, s_) / (s_ + 1);
}

long double PowerLawFluid::Psi(long double tau) const {
    return tau * std::fabs(tau) * std::pow(std::fabs(tau) / m_, s_) / (s_ + 2);
}

long double PowerLawFluid::FluxIntegral(long double tau0, long double tau1) const {
    return Psi(tau1) - Psi(tau0) - tau0 * (Phi(tau1) - Phi(tau0));
}

long double PowerLawFluid::ViscosityAt(long double g) const {
    // At rest the apparent viscosity of a thinning liquid is unbounded;
    // the searches only ask at the drag flow's shear rate.
    if (g == 0) return n_ < 1 ? HUGE_VALL : (n_ == 1 ? m_ : 0);
    return m_ * std::pow(std::fabs(g), n_ - 1);
}

}  // namespace vantrel::physics
