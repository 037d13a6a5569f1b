#include "run/BracketRefinement.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <boost/math/tools/toms748_solve.hpp>

namespace vantrel {

namespace {

// Evaluations allowed in one bracket. toms748 needs a few dozen to reach
// neighbouring doubles from any bracket of a scan; this bound only keeps a
// pathological quantity from running for ever.
constexpr std::uintmax_t MaxRefinementRuns = 200;

struct EvaluationFailed {};

// The coordinate the root finder works in: v itself, or ln v. Its ends map
// to a and b exactly, whatever the logarithm's rounding.
class Coordinate {
public:
    Coordinate(double a, double b, bool byRatio)
        : a_(a), b_(b), byRatio_(byRatio), ua_(byRatio ? std::log(a) : a), ub_(byRatio ? std::log(b) : b) {}

    double Lower() const { return ua_; }
    double Upper() const { return ub_; }

    double Value(double u) const {
        if (u <= ua_) return a_;
        if (u >= ub_) return b_;
        if (!byRatio_) return u;
        return std::fmin(std::fmax(std::exp(u), a_), b_);
    }

private:
    double a_, b_;
    bool byRatio_;
    double ua_, ub_;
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
    // Nothing lies between neighbouring doubles of v.
    const auto neighbours = [&coordinate](double lower, double upper) {
        return coordinate.Value(upper) <= std::nextafter(coordinate.Value(lower), std::numeric_limits<double>::infinity());
    };
    std::uintmax_t maxRuns = MaxRefinementRuns;
    try {
        boost::math::tools::toms748_solve(std::ref(refinement), coordinate.Lower(), coordinate.Upper(), fa, fb,
                                          neighbours, maxRuns);
    } catch (const EvaluationFailed&) {
        refinement.MarkFailed();
    }
    return refinement.Result();
}

}  // namespace vantrel
