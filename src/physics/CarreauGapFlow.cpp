#include "physics/CarreauGapFlow.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <cmath>
#include <limits>
#include <utility>

#include "physics/BracketedNewton.h"

namespace vantrel::physics {

namespace {

using Rule = boost::math::quadrature::gauss<long double, 20>;
constexpr long double Eps = std::numeric_limits<long double>::epsilon();

// A shear rate g = sinh(u) / lambda and dg/du = cosh(u) / lambda, from one
// expm1 of |u| (sinh is odd, and expm1 of a negative u would lose the
// digits of e^u).
struct RateOfU {
    long double rate, slope;
};
RateOfU RateAt(long double u, long double lambda) {
    const long double e = std::expm1(std::fabs(u));
    const long double sinh = e * (2 + e) / (2 * (1 + e));
    const long double cosh = 1 + e * e / (2 * (1 + e));
    return {std::copysign(sinh, u) / lambda, cosh / lambda};
}

}  // namespace

CarreauGapFlow::CarreauGapFlow(const CarreauLaw& law, long double H, long double U) : law_(law), H_(H), U_(U) {}

std::optional<WallRates> CarreauGapFlow::RatesFor(long double G, const WallRates& start) const {
    const long double half = G * H_ / 2;
    WallRates rates = start;
    if (G == 0) {
        rates.web = rates.blade = -U_ / H_;
        return rates;
    }
    // The velocity condition's miss rises with the stress at mid-gap when
    // G > 0 and falls when G < 0; it has the sign of G at 0, where the
    // stresses are -half and +half, and the root lies below.
    const long double sign = G > 0 ? 1 : -1;
    auto miss = [&](long double middle) {
        const long double tau0 = middle - half, tau1 = middle + half;
        rates.web = law_.ShearRateNear(tau0, rates.web);
        rates.blade = law_.ShearRateNear(tau1, rates.blade);
        const long double value = law_.PhiAt(rates.blade, tau1) - law_.PhiAt(rates.web, tau0) + U_ * G;
        return std::pair{sign * value, sign * (rates.blade - rates.web)};
    };
    const long double middle = (law_.Stress(start.web) + law_.Stress(start.blade)) / 2;
    // Next to drag flow the miss is a difference of nearly equal Phi, and
    // its rounding, of relative size (U/H) / (g1 - g0), sets where the
    // steps stop shrinking.
    const auto root = BracketedNewton(miss, middle < 0 ? middle : -std::fabs(half), -HUGE_VALL, 0.0L, {4 * Eps, 1e-9L, 100});
    if (!root) return std::nullopt;
    rates.web = law_.ShearRateNear(*root - half, rates.web);
    rates.blade = law_.ShearRateNear(*root + half, rates.blade);
    return rates;
}

long double CarreauGapFlow::Excess(const WallRates& rates) const {
    const long double g0 = rates.web, g1 = rates.blade;
    const long double middle = (g0 + g1) / 2, half = (g1 - g0) / 2;
    if (half == 0) return 0;
    const auto& nodes = Rule::abscissa();
    const auto& weights = Rule::weights();
    // E is of order (g1 - g0)^3 next to drag flow, where g itself is far
    // larger. Since the integral of (T - Tm) T' dg = [(T - Tm)^2 / 2]
    // vanishes between the ends, E is also the integral of
    // (T - Tm) (g - gc) T' dg for the middle rate gc, whose factors are
    // each of the size of the gap's spread: integrated with g, their sum
    // would cancel by g / (g1 - g0) and leave rounding of
    // (g / (g1 - g0))^2 relative to E. For the same reason Tm is taken at
    // the ends the rule integrates between, not at the rates it is given,
    // which the map onto the rule's interval may move by a rounding.
    if (std::fabs(middle) >= 4 * std::fabs(half)) {
        // Both walls shear the same way and the rates differ by less than
        // a factor 5/3: the law's nearest singularities (g = +-i/lambda) lie
        // at least four half-widths from the middle of the interval, and
        // 20 points in g reach the last bits (error ~ 8^-40).
        const long double tm = (law_.Stress(middle - half) + law_.Stress(middle + half)) / 2;
        long double sum = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (const long double side : {-1.0L, 1.0L}) {
                const long double offset = half * (side * nodes[i]);
                const CarreauLaw::Point p = law_.At(middle + offset);
                sum += weights[i] * ((p.stress - tm) * offset * p.slope);
            }
        return half * sum;
    }
    // Otherwise in u = asinh(lambda g): the law, (1 + x)^p with
    // 1 + x = cosh(u)^2, is singular only where cosh(u) = 0, at
    // u = +-i pi/2 (and further up the imaginary axis), whatever lambda and
    // the rates are, where in g its singularities at +-i/lambda would sit
    // next to a wall whose shear passes through zero. Pieces between
    // |u| = 0, 2, 6, 18, ... (each three times the last) keep those points
    // as far from each piece, in its own half-widths, as they are from
    // [0, 2]: the 20-point rule's error is below 3.8^-40 of each piece's
    // size, and a wall far past the bend costs a piece for each factor of
    // 20 in its shear rate, not one for each factor of 7.
    const long double u0 = std::asinh(law_.lambda * g0), u1 = std::asinh(law_.lambda * g1);
    const long double ga = RateAt(u0, law_.lambda).rate, gb = RateAt(u1, law_.lambda).rate;
    const long double tm = (law_.Stress(ga) + law_.Stress(gb)) / 2;
    const long double gc = (ga + gb) / 2;
    auto piece = [&](long double ua, long double ub) {
        const long double centre = (ua + ub) / 2, width = (ub - ua) / 2;
        long double sum = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (const long double side : {-1.0L, 1.0L}) {
                const RateOfU r = RateAt(centre + width * (side * nodes[i]), law_.lambda);
                const CarreauLaw::Point p = law_.At(r.rate);
                sum += weights[i] * ((p.stress - tm) * (r.rate - gc) * p.slope * r.slope);
            }
        return width * sum;
    };
    // The breaks inside (u0, u1), in the order from u0 to u1.
    const long double direction = u1 > u0 ? 1 : -1;
    long double total = 0;
    long double from = u0;
    auto breakAt = [&](long double b) {
        if ((b - from) * direction > 0 && (u1 - b) * direction > 0) {
            total += piece(from, b);
            from = b;
        }
    };
    long double breaks[2 * 10 + 1];
    int count = 0;
    for (long double b = 2; b < 20000; b *= 3) breaks[count++] = -b;
    breaks[count++] = 0;
    for (long double b = 2; b < 20000; b *= 3) breaks[count++] = b;
    std::sort(breaks, breaks + count);
    if (direction > 0)
        for (int k = 0; k < count; ++k) breakAt(breaks[k]);
    else
        for (int k = count - 1; k >= 0; --k) breakAt(breaks[k]);
    return total + piece(from, u1);
}

std::optional<long double> CarreauGapFlow::GradientFor(long double q) const {
    const long double excess = U_ * H_ / 2 - q;
    if (excess == 0) return 0;
    const long double c = U_ / H_;
    // The Newtonian gradient at the law's tangent viscosity of drag flow:
    // the answer's first order in the excess.
    const long double tangent = law_.At(-c).slope;
    const long double start = 12 * tangent * excess / (H_ * H_ * H_);
    WallRates rates{-c - start * H_ / (2 * tangent), -c + start * H_ / (2 * tangent)};
    bool failed = false;
    // X(G) = E / G^2 rises with G through 0, so that X - excess is the
    // increasing function whose root is the gradient.
    auto miss = [&](long double G) {
        const auto found = RatesFor(G, rates);
        if (!found) {
            failed = true;
            return std::pair{0.0L, 1.0L};
        }
        rates = *found;
        const long double X = Excess(rates) / (G * G);
        const long double slope =
            (-(H_ * H_) * ((rates.web + c) * (rates.blade + c)) / (rates.blade - rates.web) - 2 * X) / G;
        return std::pair{X - excess, slope};
    };
    const bool rising = excess > 0;
    const auto G = BracketedNewton(miss, start, rising ? 0.0L : -HUGE_VALL, rising ? HUGE_VALL : 0.0L,
                                   {8 * Eps, 1e-7L, 60});
    if (failed || !G) return std::nullopt;
    return *G;
}

}  // namespace vantrel::physics
