#include "study/TrendRootScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace vantrel {
namespace {

TrendScanRequest Scan(double from, double to, int steps, double target) {
    TrendScanRequest r;
    r.from = from;
    r.to = to;
    r.steps = steps;
    r.target = target;
    return r;
}

std::vector<double> Roots(const TrendScanOutcome& outcome) {
    std::vector<double> at;
    for (const TrendRoot& root : outcome.roots) at.push_back(root.at);
    return at;
}

// A pair of roots a hundredth of a step apart, where the quantity grazes
// the target just below its maximum between two scan points: both points
// lie below the target, so a scan of values alone sees no crossing; the
// slope's change of sign between them gives the maximum, and both roots.
TEST(TrendRootScan, FindsAPairOfRootsWithinAStep) {
    // q = 1 - (v - 0.3)^2 on 0..1 in 4 steps of 0.25; the target lies
    // 1e-6 below the maximum, so the roots are 0.3 -/+ 0.001.
    const auto q = [](double v) -> std::optional<double> { return 1 - (v - 0.3) * (v - 0.3); };
    const TrendScanOutcome outcome = ScanTrendForRoots(q, Scan(0, 1, 4, 1 - 1e-6));
    ASSERT_EQ(outcome.roots.size(), 2u);
    // q within 1e-12 of the target, where its slope is 0.002.
    EXPECT_NEAR(outcome.roots[0].at, 0.299, 1e-9);
    EXPECT_NEAR(outcome.roots[1].at, 0.301, 1e-9);
    for (const TrendRoot& root : outcome.roots) {
        EXPECT_TRUE(root.withinTolerance);
        EXPECT_NEAR(root.achieved, 1 - 1e-6, 1e-12);
    }
    EXPECT_EQ(outcome.extrema, 1);
    // The maximum is among the points: the reach is the trend's own.
    EXPECT_NEAR(outcome.reachedMax, 1, 1e-15);
}

// Neither end of a step shows it, nor a change of the slope's sign: the
// quantity rises at both ends of the step and dips between them. The
// cubic through the ends misses the midpoint, the step is halved, and the
// dip's two crossings are found.
TEST(TrendRootScan, FindsADipBetweenPointsOfOneSlope) {
    // q = v - 0.2 exp(-((v - 0.6) / 0.04)^2): rising at 0 and 1 and
    // through 0.5 near 0.5, then a dip to 0.4 at 0.6, back above 0.5 by 0.7.
    const auto q = [](double v) -> std::optional<double> {
        const double z = (v - 0.6) / 0.04;
        return v - 0.2 * std::exp(-z * z);
    };
    const TrendScanOutcome outcome = ScanTrendForRoots(q, Scan(0, 1, 1, 0.5));
    ASSERT_EQ(outcome.roots.size(), 3u) << outcome.points;
    for (const TrendRoot& root : outcome.roots) {
        EXPECT_TRUE(root.withinTolerance);
        EXPECT_NEAR(*q(root.at), 0.5, 1e-12);
    }
    EXPECT_LT(outcome.roots[0].at, outcome.roots[1].at);
    EXPECT_LT(outcome.roots[1].at, outcome.roots[2].at);
}

// A target that the maximum only touches is one root, at the maximum; one
// just above it is out of reach, with the maximum as the reach.
TEST(TrendRootScan, ATouchedExtremumIsOneRoot) {
    const auto q = [](double v) -> std::optional<double> { return 2 - (v - 1.3) * (v - 1.3); };
    const TrendScanOutcome touched = ScanTrendForRoots(q, Scan(0, 4, 8, 2));
    ASSERT_EQ(touched.roots.size(), 1u);
    EXPECT_NEAR(touched.roots[0].at, 1.3, 1e-6);
    EXPECT_TRUE(touched.roots[0].withinTolerance);

    const TrendScanOutcome above = ScanTrendForRoots(q, Scan(0, 4, 8, 2 + 1e-9));
    EXPECT_TRUE(above.roots.empty());
    EXPECT_TRUE(above.anyPointSolved);
    EXPECT_NEAR(above.reachedMax, 2, 1e-15);
    EXPECT_EQ(above.reachedMin, *q(4));
}

// A range given downward, by ratio over decades: the roots come in
// increasing order and the first unsolved point is the first from `from`.
TEST(TrendRootScan, ByRatioDownwardWithAHole) {
    // q = sin(ln v) over 1e4 .. 1e-2, without a value between 2 and 3.
    const auto q = [](double v) -> std::optional<double> {
        if (v > 2 && v < 3) return std::nullopt;
        return std::sin(std::log(v));
    };
    TrendScanRequest request = Scan(1e4, 1e-2, 64, 0.5);
    request.byRatio = true;
    const TrendScanOutcome outcome = ScanTrendForRoots(q, request);
    // sin(ln v) = 0.5 at ln v = pi/6 + 2k pi and 5pi/6 + 2k pi: five of
    // them within ln v from -4.6 to 9.2.
    std::vector<double> expected;
    for (double x : {5 * M_PI / 6 - 2 * M_PI, M_PI / 6, 5 * M_PI / 6, M_PI / 6 + 2 * M_PI, 5 * M_PI / 6 + 2 * M_PI}) {
        expected.push_back(std::exp(x));
    }
    const std::vector<double> roots = Roots(outcome);
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t i = 0; i < roots.size(); ++i) EXPECT_NEAR(roots[i], expected[i], 1e-9 * expected[i]);
    EXPECT_GT(outcome.unsolvedPoints, 0);
    EXPECT_GT(outcome.firstUnsolvedAt, 2);
    EXPECT_LT(outcome.firstUnsolvedAt, 3);
}

// A stretch that equals the target is one root, not one per point.
TEST(TrendRootScan, AFlatStretchOnTheTargetIsOneRoot) {
    const auto q = [](double v) -> std::optional<double> { return v < 0.5 ? 1 - v : 0.5; };
    const TrendScanOutcome outcome = ScanTrendForRoots(q, Scan(0, 1, 16, 0.5));
    ASSERT_EQ(outcome.roots.size(), 1u);
    EXPECT_EQ(outcome.roots[0].achieved, 0.5);
}

}  // namespace
}  // namespace vantrel
