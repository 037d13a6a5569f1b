#include "physics/CarreauFluid.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "physics/CarreauGapFlow.h"
#include "physics/ModelInputError.h"

namespace vantrel::physics {

namespace {

// The excess integral's own tolerance: far below the solver's 1e-10, so that
// its noise does not reach the balance of the bead.
constexpr long double FluxIntegralTolerance = 1e-15L;

}  // namespace

CarreauFluid::CarreauFluid(long double zeroShearViscosity, long double infiniteShearViscosity,
                           long double timeConstant, long double index)
    : law_{zeroShearViscosity, infiniteShearViscosity, timeConstant, index} {
    RequirePositive("zero-shear viscosity mu0", law_.mu0);
    RequireNonNegative("infinite-shear viscosity mu_inf", law_.muInf);
    if (law_.muInf > law_.mu0)
        throw ModelInputError("infinite-shear viscosity mu_inf", law_.muInf,
                              "must not exceed the zero-shear viscosity mu0: the liquid would thicken");
    RequirePositive("time constant lambda", law_.lambda);
    RequireWithin("Carreau index n", law_.n, 0.1L, 1,
                  "must lie between 0.1 and 1: a Carreau liquid thins with shear (1 is Newtonian)");
}

long double CarreauFluid::Gradient(long double q, long double H, long double U) const {
    if (const auto G = CarreauGapFlow(law_, H, U).GradientFor(q)) return *G;
    return FlowLaw::Gradient(q, H, U);
}

long double CarreauFluid::ViscosityAt(long double g) const { return law_.Viscosity(g); }

long double CarreauFluid::Stress(long double g) const { return law_.Stress(g); }

long double CarreauFluid::ShearRate(long double tau) const {
    if (tau == 0) return 0;
    const long double size = std::fabs(tau);
    // mu_inf <= mu <= mu0: the shear rate lies at or above size / mu0 and,
    // with mu_inf > 0, at or below size / mu_inf. Past the bend
    // (lambda g >= 1), (1 + x)^p >= (2x)^p for p = (n-1)/2 <= 0, so the
    // stress is at least (mu0 - mu_inf) 2^p lambda^(n-1) g^n: that bounds
    // it from above too, where the doubling from size / mu0 would take
    // many steps for a liquid that has thinned far.
    const long double mu0 = law_.mu0, muInf = law_.muInf, lambda = law_.lambda, n = law_.n;
    const long double low = size / mu0;
    const long double p = (n - 1) / 2;
    const long double pastBend =
        std::pow(size / ((mu0 - muInf) * std::pow(2.0L, p) * std::pow(lambda, n - 1)), 1 / n);
    long double high = std::fmax(pastBend, 1 / lambda);
    if (muInf > 0) high = std::fmin(high, size / muInf);
    if (!(high > low)) high = 2 * low;
    while (Stress(high) < size) {
        high *= 2;
        if (!std::isfinite(high)) throw std::runtime_error("the shear rate of a stress cannot be bracketed");
    }
    auto step = [&](long double g) {
        const CarreauLaw::Point s = law_.At(g);
        return std::make_pair(s.stress - size, s.slope);
    };
    std::uintmax_t iterations = 200;
    const long double g = boost::math::tools::newton_raphson_iterate(step, std::sqrt(low * high), low, high, 60,
                                                                      iterations);
    return std::copysign(g, tau);
}

long double CarreauFluid::Phi(long double tau) const {
    return law_.PhiAt(ShearRate(tau), tau);
}

long double CarreauFluid::ExcessIntegral(long double taum, long double a) const {
    // From the lower shear rate to the higher; the integral changes sign
    // with the direction.
    if (a < 0) return -ExcessIntegral(taum, -a);
    const long double g0 = ShearRate(taum - a);
    const long double g1 = ShearRate(taum + a);
    auto integrand = [&](long double g) {
        const CarreauLaw::Point s = law_.At(g);
        return (s.stress - taum) * g * s.slope;
    };
    using Quadrature = boost::math::quadrature::gauss_kronrod<long double, 15>;
    // Split where the shear rate passes through zero, so that each piece
    // is one-signed and smooth.
    if ((g0 < 0) != (g1 < 0) && g0 != 0 && g1 != 0)
        return Quadrature::integrate(integrand, g0, 0.0L, 15, FluxIntegralTolerance) +
               Quadrature::integrate(integrand, 0.0L, g1, 15, FluxIntegralTolerance);
    return Quadrature::integrate(integrand, g0, g1, 15, FluxIntegralTolerance);
}

}  // namespace vantrel::physics
