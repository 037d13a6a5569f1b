#include "physics/CarreauLaw.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "physics/BracketedNewton.h"

namespace vantrel::physics {

CarreauLaw::Point CarreauLaw::At(long double g) const {
    // One power serves both: (1 + x)^((n-1)/2) = (1 + x)^((n-3)/2) (1 + x).
    const long double x = (lambda * g) * (lambda * g);
    const long double power = std::exp((n - 3) / 2 * std::log1p(x));
    return {(muInf + (mu0 - muInf) * (power * (1 + x))) * g, muInf + (mu0 - muInf) * power * (1 + n * x)};
}

long double CarreauLaw::Viscosity(long double g) const {
    const long double x = (lambda * g) * (lambda * g);
    return muInf + (mu0 - muInf) * std::exp((n - 1) / 2 * std::log1p(x));
}

long double CarreauLaw::PhiAt(long double g, long double tau) const {
    const long double x = (lambda * g) * (lambda * g);
    // (1 + x)^((n+1)/2) - 1 without the loss of digits at small x.
    const long double rise = std::expm1((n + 1) / 2 * std::log1p(x));
    return g * tau - muInf * g * g / 2 - (mu0 - muInf) * rise / ((lambda * lambda) * (n + 1));
}

long double CarreauLaw::ShearRateNear(long double tau, long double guess) const {
    if (tau == 0) return 0;
    const long double size = std::fabs(tau);
    // The viscosity is at most mu0: the shear rate lies at or above size / mu0.
    const long double low = size / mu0;
    const long double start = std::fmax(std::fabs(guess), low);
    auto miss = [&](long double g) {
        const Point p = At(g);
        return std::pair{p.stress - size, p.slope};
    };
    constexpr long double Eps = std::numeric_limits<long double>::epsilon();
    const auto g = BracketedNewton(miss, start, 0.0L, HUGE_VALL, {4 * Eps, 1e-15L, 200});
    if (!g) throw std::runtime_error("the shear rate of a stress does not settle");
    return std::copysign(*g, tau);
}

}  // namespace vantrel::physics
