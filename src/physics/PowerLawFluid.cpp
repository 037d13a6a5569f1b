#include "physics/PowerLawFluid.h"

#include <boost/math/quadrature/gauss.hpp>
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

long double PowerLawFluid::ExcessIntegral(long double taum, long double a) const {
    if (std::fabs(a) < std::fabs(taum) / 2) {
        // f is analytic on the interval, its nearest singularity (s = 0) at
        // least twice the half-width away: 20 points reach the last bits.
        auto weighted = [&](long double t) { return t * ShearRate(taum + t); };
        const long double size = std::fabs(a);
        const long double symmetric = boost::math::quadrature::gauss<long double, 20>::integrate(weighted, -size, size);
        return a < 0 ? -symmetric : symmetric;
    }
    const long double tau0 = taum - a, tau1 = taum + a;
    return Psi(tau1) - Psi(tau0) - taum * (Phi(tau1) - Phi(tau0));
}

std::vector<long double> PowerLawFluid::KinkGapRatios() const {
    if (n_ == 1) return {};
    return {(s_ + 2) / (s_ + 1), s_ + 2};
}

long double PowerLawFluid::ViscosityAt(long double g) const {
    // At rest the apparent viscosity of a thinning liquid is unbounded;
    // the searches only ask at the drag flow's shear rate.
    if (g == 0) return n_ < 1 ? HUGE_VALL : (n_ == 1 ? m_ : 0);
    return m_ * std::pow(std::fabs(g), n_ - 1);
}

}  // namespace vantrel::physics
