#include "study/BracketRefinement.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <boost/math/tools/toms748_solve.hpp>

namespace vantrel {

namespace {

// Iterations of toms748 allowed in one bracket (each runs one or two
// values). A smooth quantity needs fewer than ten, a jump about 60 to close
// the bracket to neighbouring doubles; this bound only keeps a pathological
// quantity from running for ever.
constexpr std::uintmax_t MaxRefinementRuns = 100;

struct EvaluationFailed {};

// The coordinate the root finder works in: u from 1 to 2 across the
// bracket, in proportion to v or to ln v. toms748 keeps its trial points off
// the bracket's ends by a relative step of the coordinate, which works only
// on a coordinate of one sign and no zero: v itself may be negative, zero,
// or (by ratio) span decades. The ends map to a and b exactly.
class Coordinate {
public:
    Coordinate(double a, double b, bool byRatio)
        : a_(a), b_(b), byRatio_(byRatio), span_(byRatio ? std::log(static_cast<long double>(b) / a)
                                                          : static_cast<long double>(b) - a) {}

    static constexpr double Lower = 1;
    static constexpr double Upper = 2;

    double Value(double u) const {
        if (u <= Lower) return a_;
        if (u >= Upper) return b_;
        const long double fraction = static_cast<long double>(u) - 1;
        const double v = byRatio_ ? static_cast<double>(a_ * std::exp(fraction * span_))
                                  : static_cast<double>(a_ + fraction * span_);
        return std::fmin(std::fmax(v, a_), b_);
    }

private:
    double a_, b_;
    bool byRatio_;
    long double span_;
};

class Refinement {
public:
    Refinement(const RunQuantity& quantity, const Coordinate& coordinate, double target, double tolerance)
        : quantity_(quantity), coordinate_(coordinate), target_(target), tolerance_(tolerance) {}

    // The function toms748 finds a zero of: quantity - target, exactly zero
    // once within the tolerance, so that the search ends there.
    double Offset(double at, double q) {
        const double miss = std::fabs(q - target_);
        // Of equal misses the later run wins: it lies inside the narrower bracket.
        if (!best_ || miss <= bestMiss_) {
            best_ = true;
            bestMiss_ = miss;
            point_.at = at;
            point_.achieved = q;
        }
        if (miss <= tolerance_ * std::fabs(target_)) return 0.0;
        return q - target_;
    }

    double operator()(double u) {
        const double at = coordinate_.Value(u);
        ++point_.runs;
        const std::optional<double> q = quantity_(at);
        if (!q) throw EvaluationFailed{};
        return Offset(at, *q);
    }

    RefinedPoint Result() {
        point_.withinTolerance = bestMiss_ <= tolerance_ * std::fabs(target_);
        return point_;
    }

    void MarkFailed() { point_.failed = true; }

private:
    const RunQuantity& quantity_;
    const Coordinate& coordinate_;
    double target_;
    double tolerance_;
    bool best_ = false;
    double bestMiss_ = std::numeric_limits<double>::infinity();
    RefinedPoint point_;
};

}  // namespace

RefinedPoint RefineBracket(const RunQuantity& quantity, double target, double relativeTolerance, double a,
                           double qa, double b, double qb, bool byRatio) {
    const Coordinate coordinate(a, b, byRatio && a > 0);
    Refinement refinement(quantity, coordinate, target, relativeTolerance);
    const double fa = refinement.Offset(a, qa);
    const double fb = refinement.Offset(b, qb);
    // Nothing lies between neighbouring doubles of v, nor between
    // neighbouring doubles of u, whose values of v may lie a few doubles
    // apart.
    const auto neighbours = [&coordinate](double lower, double upper) {
        constexpr double Up = std::numeric_limits<double>::infinity();
        return upper <= std::nextafter(lower, Up) ||
               coordinate.Value(upper) <= std::nextafter(coordinate.Value(lower), Up);
    };
    std::uintmax_t maxRuns = MaxRefinementRuns;
    try {
        boost::math::tools::toms748_solve(std::ref(refinement), Coordinate::Lower, Coordinate::Upper, fa, fb,
                                          neighbours, maxRuns);
    } catch (const EvaluationFailed&) {
        refinement.MarkFailed();
    }
    return refinement.Result();
}

}  // namespace vantrel
