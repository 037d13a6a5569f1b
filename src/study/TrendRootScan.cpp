#include "study/TrendRootScan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include <boost/math/tools/minima.hpp>

namespace vantrel {

namespace {

// The slope's central difference spans, by default, a thousandth of a
// first step either side (TrendScanRequest::slopeStepFraction): short
// enough that the cubic term's error (of the step's fourth power) is
// nothing, long enough that q's own rounding (a few units in the
// last place, or 1e-12 of it under a load's gap search) stays below a
// millionth of the slope of a quantity that changes across the range.

// Brent's minimisation to half of a double's bits of s: the extremum's
// value is then exact to about a double's precision, since q departs from
// it with the square of the distance.
constexpr int ExtremumBits = 26;
constexpr std::uintmax_t MaxExtremumEvaluations = 100;

struct EvaluationFailed {};

struct Point {
    double s = 0;  // 0 at `from` to 1 at `to`
    double v = 0;
    std::optional<double> q;
    std::optional<double> slope;  // dq/ds
};

// The cubic Hermite of a step through its ends' values and slopes, in
// t = (s - a.s) / (b.s - a.s) from 0 to 1.
struct StepCubic {
    long double f0, f1, m0, m1;  // values, and slopes times the step

    StepCubic(const Point& a, const Point& b) {
        const long double step = static_cast<long double>(b.s) - a.s;
        f0 = *a.q;
        f1 = *b.q;
        m0 = step * *a.slope;
        m1 = step * *b.slope;
    }

    long double Midpoint() const { return (f0 + f1) / 2 + (m0 - m1) / 8; }

    // p'(t) = A t^2 + B t + C.
    long double A() const { return 6 * (f0 - f1) + 3 * (m0 + m1); }
    long double B() const { return 6 * (f1 - f0) - 4 * m0 - 2 * m1; }

    // Where p' has its own extremum, when the cubic turns twice inside the
    // step: p' has one sign at both ends and the other at its vertex.
    std::optional<long double> DoubleTurnVertex() const {
        const long double a = A();
        if (a == 0) return std::nullopt;
        const long double t = -B() / (2 * a);
        if (!(t > 0 && t < 1)) return std::nullopt;
        const long double vertexSlope = (a * t + B()) * t + m0;
        const bool endsRise = m0 > 0 && m1 > 0;
        const bool endsFall = m0 < 0 && m1 < 0;
        if ((endsRise && vertexSlope < 0) || (endsFall && vertexSlope > 0)) return t;
        return std::nullopt;
    }
};

class TrendScan {
public:
    TrendScan(const RunQuantity& quantity, const TrendScanRequest& request)
        : quantity_(quantity), request_(request), steps_(std::max(request.steps, 1)),
          maxDepth_(std::max(request.maxDepth, 0)),
          slopeStep_(static_cast<double>(request.slopeStepFraction / steps_)) {}

    TrendScanOutcome Run() {
        std::vector<Point> first(steps_ + 1);
        for (int k = 0; k <= steps_; ++k) first[k] = PointAt(k == steps_ ? 1.0 : static_cast<double>(k) / steps_);
        long double scale = std::fabs(request_.target);
        for (const Point& p : first) {
            if (p.q) scale = std::fmax(scale, std::fabs(static_cast<long double>(*p.q)));
        }
        shapeTolerance_ = request_.shapeTolerance * scale;

        points_.push_back(first[0]);
        for (int k = 0; k < steps_; ++k) {
            Refine(first[k], first[k + 1], 0);
            points_.push_back(first[k + 1]);
        }
        LocateExtrema();
        Summarise();
        FindRoots();
        outcome_.evaluations = evaluations_;
        return std::move(outcome_);
    }

private:
    double ValueAt(double s) const {
        if (s <= 0) return request_.from;
        if (s >= 1) return request_.to;
        const long double from = request_.from;
        const long double to = request_.to;
        const double v = request_.byRatio ? static_cast<double>(from * std::exp(s * std::log(to / from)))
                                          : static_cast<double>(from + (to - from) * s);
        return std::clamp(v, std::fmin(request_.from, request_.to), std::fmax(request_.from, request_.to));
    }

    std::optional<double> Evaluate(double v) {
        ++evaluations_;
        std::optional<double> q = quantity_(v);
        if (!q) lastFailedAt_ = v;
        return q;
    }

    // A point of the scan with its slope: the central difference, or the
    // one-sided one at an end of the range or beside a value without a
    // quantity.
    Point PointAt(double s) {
        Point p;
        p.s = s;
        p.v = ValueAt(s);
        p.q = Evaluate(p.v);
        if (!p.q) return p;
        const double below = std::fmax(s - slopeStep_, 0.0);
        const double above = std::fmin(s + slopeStep_, 1.0);
        std::optional<double> qBelow = below < s ? Evaluate(ValueAt(below)) : p.q;
        std::optional<double> qAbove = above > s ? Evaluate(ValueAt(above)) : p.q;
        double sBelow = qBelow ? below : s;
        double sAbove = qAbove ? above : s;
        if (!qBelow) qBelow = p.q;
        if (!qAbove) qAbove = p.q;
        if (sAbove > sBelow) {
            p.slope = static_cast<double>((static_cast<long double>(*qAbove) - *qBelow) /
                                          (static_cast<long double>(sAbove) - sBelow));
        }
        return p;
    }

    // Halves the step a..b while its cubic misses the midpoint or turns
    // twice, appending the points inside it to points_ in order.
    void Refine(const Point& a, const Point& b, int depth) {
        if (depth >= maxDepth_ || !a.q || !b.q) return;
        const double s = a.s + (b.s - a.s) / 2;
        if (!(s > a.s && s < b.s)) return;
        const Point m = PointAt(s);
        if (m.v == a.v || m.v == b.v) return;  // no double of v between the ends
        if (NeedsHalving(a, m, b)) {
            Refine(a, m, depth + 1);
            points_.push_back(m);
            Refine(m, b, depth + 1);
        } else {
            points_.push_back(m);
        }
    }

    bool NeedsHalving(const Point& a, const Point& m, const Point& b) const {
        if (!m.q || !a.slope || !b.slope) return false;
        const StepCubic cubic(a, b);
        if (std::fabs(cubic.Midpoint() - *m.q) > shapeTolerance_) return true;
        return cubic.DoubleTurnVertex().has_value();
    }

    // Between neighbours whose slopes differ in sign, and around each turn of
    // a cubic that still turns twice, the extremum is located and becomes a
    // point.
    void LocateExtrema() {
        std::vector<Point> withExtrema;
        withExtrema.reserve(points_.size());
        for (std::size_t k = 0; k < points_.size(); ++k) {
            withExtrema.push_back(points_[k]);
            if (k + 1 == points_.size()) break;
            const Point& a = points_[k];
            const Point& b = points_[k + 1];
            if (!a.q || !b.q || !a.slope || !b.slope) continue;
            if ((*a.slope > 0 && *b.slope < 0) || (*a.slope < 0 && *b.slope > 0)) {
                AddExtremum(withExtrema, a, b, a.s, b.s, *a.slope > 0);
            } else if (const std::optional<long double> t = StepCubic(a, b).DoubleTurnVertex()) {
                const double split = static_cast<double>(a.s + *t * (static_cast<long double>(b.s) - a.s));
                const bool rising = *a.slope > 0;
                AddExtremum(withExtrema, a, b, a.s, split, rising);
                AddExtremum(withExtrema, a, b, split, b.s, !rising);
            }
        }
        points_ = std::move(withExtrema);
    }

    void AddExtremum(std::vector<Point>& points, const Point& a, const Point& b, double low, double high,
                     bool maximum) {
        const double sign = maximum ? -1.0 : 1.0;
        std::uintmax_t iterations = MaxExtremumEvaluations;
        std::pair<double, double> found;
        try {
            found = boost::math::tools::brent_find_minima(
                [&](double s) {
                    const std::optional<double> q = Evaluate(ValueAt(s));
                    if (!q) throw EvaluationFailed{};
                    return sign * *q;
                },
                low, high, ExtremumBits, iterations);
        } catch (const EvaluationFailed&) {
            return;
        }
        Point e;
        e.s = found.first;
        e.v = ValueAt(e.s);
        if (!(e.s > a.s && e.s < b.s) || e.v == a.v || e.v == b.v) return;
        e.q = Evaluate(e.v);  // the value of the extremum's own v
        if (!e.q) return;
        e.slope = 0.0;
        // A double turn's two extrema are added in order of s.
        if (points.back().s >= e.s) return;
        points.push_back(e);
        ++outcome_.extrema;
    }

    void Summarise() {
        outcome_.points = static_cast<int>(points_.size());
        for (const Point& p : points_) {
            if (!p.q) {
                if (outcome_.unsolvedPoints++ == 0) outcome_.firstUnsolvedAt = p.v;
                continue;
            }
            outcome_.reachedMin = outcome_.anyPointSolved ? std::fmin(outcome_.reachedMin, *p.q) : *p.q;
            outcome_.reachedMax = outcome_.anyPointSolved ? std::fmax(outcome_.reachedMax, *p.q) : *p.q;
            outcome_.anyPointSolved = true;
        }
    }

    // -1, 0 or +1: below, on (within the root's tolerance) or above the target.
    int Side(double q) const {
        const double target = request_.target;
        if (std::fabs(q - target) <= request_.rootTolerance * std::fabs(target)) return 0;
        return q < target ? -1 : 1;
    }

    // Points on the target (one root for neighbours that all are: the
    // nearest of them) and a root between each pair of neighbours on either
    // side of it.
    void FindRoots() {
        for (std::size_t k = 0; k < points_.size(); ++k) {
            const Point& p = points_[k];
            if (!p.q) continue;
            const int side = Side(*p.q);
            if (side == 0) {
                const bool afterAnother = k > 0 && points_[k - 1].q && Side(*points_[k - 1].q) == 0;
                if (!afterAnother) {
                    outcome_.roots.push_back({p.v, *p.q, true});
                } else if (std::fabs(*p.q - request_.target) <
                           std::fabs(outcome_.roots.back().achieved - request_.target)) {
                    outcome_.roots.back() = {p.v, *p.q, true};
                }
                continue;
            }
            if (k + 1 == points_.size() || !points_[k + 1].q || side * Side(*points_[k + 1].q) >= 0) continue;
            const Point& n = points_[k + 1];
            const bool ascending = p.v < n.v;
            const Point& lo = ascending ? p : n;
            const Point& hi = ascending ? n : p;
            const RefinedPoint refined = RefineBracket([this](double v) { return Evaluate(v); }, request_.target,
                                                       request_.rootTolerance, lo.v, *lo.q, hi.v, *hi.q,
                                                       request_.byRatio);
            if (refined.failed) {
                if (outcome_.failedRefinements++ == 0) outcome_.firstFailedRefinementAt = lastFailedAt_;
                continue;
            }
            outcome_.roots.push_back({refined.at, refined.achieved, refined.withinTolerance});
        }
        std::sort(outcome_.roots.begin(), outcome_.roots.end(),
                  [](const TrendRoot& a, const TrendRoot& b) { return a.at < b.at; });
    }

    const RunQuantity& quantity_;
    const TrendScanRequest& request_;
    const int steps_;
    const int maxDepth_;
    const double slopeStep_;
    long double shapeTolerance_ = 0;
    std::vector<Point> points_;
    int evaluations_ = 0;
    double lastFailedAt_ = 0;
    TrendScanOutcome outcome_;
};

}  // namespace

TrendScanOutcome ScanTrendForRoots(const RunQuantity& quantity, const TrendScanRequest& request) {
    return TrendScan(quantity, request).Run();
}

}  // namespace vantrel
