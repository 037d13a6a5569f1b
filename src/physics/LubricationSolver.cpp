/*
 * Finds the flux q at which the pressure built up along the bead returns to zero at the exit, then
 * derives the pressure extremes, load, moment and exit shear from it. The three public functions
 * check their inputs first, cut the gap into pieces on which the integrand is smooth, and sum
 * adaptive quadratures over them. The cuts depend on the flux through Hp = q / U, so SolveBead
 * rebuilds them for each trial q. Nothing is kept between calls.
 */
#include "physics/LubricationSolver.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "physics/ModelInputError.h"

namespace vantrel::physics {

namespace {

using Quadrature = boost::math::quadrature::gauss_kronrod<long double, 31>;
// Bisections of a piece before the quadrature gives up on its tolerance:
// 2^16 sub-pieces, beyond what a smooth gap needs (a 0.1 um gap under a
// 60 degree face, opening 80000-fold, takes the most), so that a
// liquid whose law is noisier than the tolerance asks ends in time, with
// its error estimate in integrationError.
constexpr unsigned MaxDepth = 16;
// Samples per piece when the gap's extremes and the pressure's turning
// points are looked for.
constexpr int SamplesPerPiece = 64;

struct Integral {
    long double value = 0;
    long double error = 0;
    long double absolute = 0;  // the integral of |f|
};

// Sums the quadrature over the pieces, each clipped to [from, to]: with ends 0, 1, 3 and the range
// 0 to 2 it integrates 0 to 1 and 1 to 2. The ends must ascend, because each neighbouring pair is
// taken as one piece.
template <class F>
Integral IntegrateOver(const std::vector<long double>& ends, long double from, long double to, F f,
                       long double tolerance) {
    Integral total;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const long double a = std::max(ends[i], from);
        const long double b = std::min(ends[i + 1], to);
        // Pieces outside the range come out empty or reversed here; a pressure asked at x = 0 is
        // therefore an empty sum, 0.
        if (!(b > a)) continue;
        long double error = 0;
        long double absolute = 0;
        total.value += Quadrature::integrate(f, a, b, MaxDepth, tolerance, &error, &absolute);
        total.error += error;
        total.absolute += absolute;
    }
    return total;
}

void CheckInputs(const GapProfile& gap, long double webSpeed, const LubricationOptions& options) {
    CheckGapProfile(gap);
    RequirePositive("web speed U", webSpeed);
    RequireWithin("relative tolerance", options.relativeTolerance, 1e-16L, 1e-3L,
                  "must lie between 1e-16 and 1e-3");
}

// Keeps the integrals finer than the bracket of q in SolveBead: the default 1e-10 gives 1e-12 here
// and 1e-11 there.
long double QuadratureTolerance(const LubricationOptions& options) {
    return std::max(options.relativeTolerance / 100, 1e-18L);
}

struct GapRange {
    long double low, high;
};

GapRange SampledGapRange(const GapProfile& gap, const std::vector<long double>& ends) {
    GapRange range{gap.height(ends.front()), gap.height(ends.front())};
    for (std::size_t i = 0; i + 1 < ends.size(); ++i)
        for (int k = 0; k <= SamplesPerPiece; ++k) {
            const long double x = ends[i] + (ends[i + 1] - ends[i]) * k / SamplesPerPiece;
            const long double h = gap.height(x);
            // Checked before the sample enters the range, so the lower bound of q that SolveBead
            // takes from it is above zero.
            if (!std::isfinite(h) || !(h > 0))
                throw ModelInputError("gap H(x) at x = " + std::to_string(static_cast<double>(x)) + " cm", h,
                                      "must be positive: the blade may not touch or cross the web");
            range.low = std::min(range.low, h);
            range.high = std::max(range.high, h);
        }
    return range;
}

// Where H(x) = ratio Hp: with the ratio 2, where dP/dx changes sign (the
// pressure's turning points); with a law's kink ratios, where its G is not
// smooth.
std::vector<long double> GapCrossings(const GapProfile& gap, const std::vector<long double>& ends,
                                      long double height) {
    std::vector<long double> points;
    auto excess = [&](long double x) { return gap.height(x) - height; };
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        long double a = ends[i];
        long double fa = excess(a);
        for (int k = 1; k <= SamplesPerPiece; ++k) {
            const long double b = ends[i] + (ends[i + 1] - ends[i]) * k / SamplesPerPiece;
            const long double fb = excess(b);
            // A zero exactly on a sample is recorded when that sample is the left end of a step.
            // The branch below skips fb == 0 for this reason, or the point would be recorded
            // twice.
            if (fa == 0) {
                points.push_back(a);
            } else if ((fa < 0) != (fb < 0) && fb != 0) {
                std::uintmax_t iterations = 200;
                // The values at both ends are already known and have opposite signs, as the search
                // requires; passing them saves two evaluations.
                const auto [lo, hi] = boost::math::tools::toms748_solve(
                    excess, a, b, fa, fb, boost::math::tools::eps_tolerance<long double>(60), iterations);
                points.push_back(lo + (hi - lo) / 2);
            }
            a = b;
            fa = fb;
        }
        // The last sample of a piece is never a left end, so its zero is recorded here. A crossing
        // on a joint can thus appear twice, once from each piece.
        if (fa == 0) points.push_back(a);
    }
    return points;
}

std::vector<long double> TurningPoints(const GapProfile& gap, const std::vector<long double>& ends,
                                       long double Hp) {
    // At H = 2 Hp the drag flow U H / 2 alone carries q, so the gradient is zero: Hp = 0.005 cm
    // turns the pressure where the gap is 0.01 cm.
    return GapCrossings(gap, ends, 2 * Hp);
}

// The gap's pieces split further at the law's kinks for this flux.
std::vector<long double> SmoothPieces(const GapProfile& gap, const std::vector<long double>& ends,
                                      const FlowLaw& fluid, long double Hp) {
    std::vector<long double> pieces = ends;
    // A power law with n = 0.5 has s = 2 and the ratios 4/3 and 4: for Hp = 0.003 cm the cuts fall
    // where H is 0.004 and 0.012 cm.
    for (long double ratio : fluid.KinkGapRatios())
        for (long double x : GapCrossings(gap, ends, ratio * Hp))
            if (x > 0 && x < gap.length) pieces.push_back(x);
    // The crossings were appended behind the ends, and IntegrateOver would skip a descending pair.
    // Sorting also brings equal points together, which std::unique needs to drop them.
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    return pieces;
}

}  // namespace

long double BeadPressure(const GapProfile& gap, const FlowLaw& fluid, long double webSpeed, long double flowRate,
                         long double x, const LubricationOptions& options) {
    CheckInputs(gap, webSpeed, options);
    // The division relies on CheckInputs having refused a zero web speed. The flux itself is taken
    // as given: unless it balances the bead, the pressure at the exit is not zero.
    const auto pieces = SmoothPieces(gap, GapPieceEnds(gap), fluid, flowRate / webSpeed);
    auto gradient = [&](long double s) { return fluid.Gradient(flowRate, gap.height(s), webSpeed); };
    return IntegrateOver(pieces, 0, x, gradient, QuadratureTolerance(options)).value;
}

long double WeightedPressureIntegral(const GapProfile& gap, const FlowLaw& fluid, long double webSpeed,
                                     long double flowRate, const std::function<long double(long double)>& tail,
                                     const LubricationOptions& options) {
    CheckInputs(gap, webSpeed, options);
    const auto pieces = SmoothPieces(gap, GapPieceEnds(gap), fluid, flowRate / webSpeed);
    // For the weight k = 1 the tail is L - s, and the result is the plain integral of P. Since the
    // tail is zero at L, a small leftover P(L) adds no boundary term.
    auto weighted = [&](long double s) { return fluid.Gradient(flowRate, gap.height(s), webSpeed) * tail(s); };
    return IntegrateOver(pieces, 0, gap.length, weighted, QuadratureTolerance(options)).value;
}

BeadSolution SolveBead(const GapProfile& gap, const FlowLaw& fluid, long double webSpeed,
                       const LubricationOptions& options) {
    CheckInputs(gap, webSpeed, options);
    const long double U = webSpeed;
    const long double L = gap.length;
    const auto ends = GapPieceEnds(gap);
    const long double quadratureTolerance = QuadratureTolerance(options);
    // P(L) for a trial flux, the function whose root is sought. The kinks move with q, so the
    // pieces cannot be shared between trials.
    auto balance = [&](long double q) {
        auto gradient = [&](long double s) { return fluid.Gradient(q, gap.height(s), U); };
        return IntegrateOver(SmoothPieces(gap, ends, fluid, q / U), 0, L, gradient, quadratureTolerance);
    };

    BeadSolution solution;
    const GapRange range = SampledGapRange(gap, ends);
    long double q;
    // In a uniform gap both bounds of q would coincide and leave no bracket to search. With U =
    // 100 cm/s and H = 0.01 cm, q is 0.5 cm^2/s.
    if (range.high - range.low <= range.high * 1e-18L) {
        // A uniform gap: drag flow, no pressure.
        q = U * range.low / 2;
    } else {
        long double low = U * range.low / 2;
        long double high = U * range.high / 2;
        long double lowBalance = balance(low).value;
        long double highBalance = balance(high).value;
        // The samples may miss the gap's true extremes by a little.
        for (int widen = 0; lowBalance < 0 || highBalance > 0; ++widen) {
            if (widen == 60) throw std::runtime_error("no flow rate balances the bead's pressure");
            if (lowBalance < 0) lowBalance = balance(low /= 2).value;
            if (highBalance > 0) highBalance = balance(high *= 2).value;
        }
        if (lowBalance == 0) {
            q = low;
        } else if (highBalance == 0) {
            q = high;
        } else {
            const long double bracket = options.relativeTolerance / 10;
            // The width is measured against the smaller end, which is positive, so the test is
            // relative: near q = 0.5 the default tolerance stops at a width of about 5e-12.
            auto narrow = [bracket](long double a, long double b) {
                return std::fabs(b - a) <= bracket * std::min(std::fabs(a), std::fabs(b));
            };
            // Caps the evaluations of the balance, each a full integration over the bead; how well
            // the resulting q balances is reported in balanceResidual.
            std::uintmax_t iterations = 200;
            auto f = [&](long double trial) { return balance(trial).value; };
            const auto [a, b] = boost::math::tools::toms748_solve(f, low, high, lowBalance, highBalance, narrow,
                                                                  iterations);
            q = a + (b - a) / 2;
        }
    }

    solution.flowRate = q;
    solution.filmThickness = q / U;
    // The midpoint q was not itself a trial, so the balance is integrated once more, this time
    // also for its error and absolute size.
    const Integral atRoot = balance(q);
    // Without any pressure gradient the absolute integral is zero, and the guard avoids dividing 0
    // by 0.
    solution.balanceResidual = atRoot.absolute > 0 ? std::fabs(atRoot.value) / atRoot.absolute : 0;
    solution.integrationError = atRoot.absolute > 0 ? atRoot.error / atRoot.absolute : 0;

    auto gradient = [&](long double s) { return fluid.Gradient(q, gap.height(s), U); };
    const auto pieces = SmoothPieces(gap, ends, fluid, solution.filmThickness);
    // The ends hold P = 0; the turning points the extremes inside.
    solution.maximumPressurePosition = 0;
    for (long double x : TurningPoints(gap, ends, solution.filmThickness)) {
        const long double p = IntegrateOver(pieces, 0, x, gradient, quadratureTolerance).value;
        // The comparison starts from the default 0, the pressure at the ends, so a bead with only
        // negative pressure inside keeps its maximum at position 0.
        if (p > solution.maximumPressure) {
            solution.maximumPressure = p;
            solution.maximumPressurePosition = x;
        }
        solution.minimumPressure = std::min(solution.minimumPressure, p);
    }
    // Load and moment by parts (P(0) = P(L) = 0): the integral of P is that
    // of G (L - x), the integral of P (L - x) that of G (L - x)^2 / 2.
    // Pa.cm to N/m: / 100; Pa.cm^2 to N: / 10^4.
    auto loadDensity = [&](long double s) { return gradient(s) * (L - s); };
    // (L - s)^2 / 2 is the tail of the weight L - x, as L - s is that of the weight 1 in the load.
    auto momentDensity = [&](long double s) { return gradient(s) * ((L - s) * (L - s) / 2); };
    solution.load = IntegrateOver(pieces, 0, L, loadDensity, quadratureTolerance).value / 100;
    solution.exitMoment = IntegrateOver(pieces, 0, L, momentDensity, quadratureTolerance).value / 10000;
    solution.exitShear = fluid.Shear(gradient(L), gap.height(L), U);
    return solution;
}

}  // namespace vantrel::physics
