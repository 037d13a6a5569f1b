#include "study/BracketRefinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantrel {
namespace {

TEST(BracketRefinement, SmoothQuantityEndsWithinTheTolerance) {
    const RunQuantity square = [](double v) { return v * v; };
    const RefinedPoint p = RefineBracket(square, 2, 1e-9, 1, 1, 2, 4);
    EXPECT_TRUE(p.withinTolerance);
    EXPECT_FALSE(p.failed);
    EXPECT_NEAR(p.at, std::sqrt(2.0), 1e-9);
    EXPECT_EQ(p.achieved, p.at * p.at);
    EXPECT_LT(p.runs, 12);
}

// A quantity that jumps across the target: the bracket closes on the jump
// to neighbouring doubles, and the nearer side is the answer.
TEST(BracketRefinement, JumpAcrossTheTargetGivesTheNearerSide) {
    const RunQuantity step = [](double v) { return v < 1.5 ? 10.0 : 10.4; };
    const RefinedPoint p = RefineBracket(step, 10.3, 1e-9, 1, 10, 2, 10.4);
    EXPECT_FALSE(p.withinTolerance);
    EXPECT_EQ(p.achieved, 10.4);
    EXPECT_EQ(p.at, 1.5);
    EXPECT_LT(p.runs, 200);
}

TEST(BracketRefinement, FailedRunEndsTheRefinement) {
    const RunQuantity refused = [](double v) -> std::optional<double> {
        if (v > 1.2) return std::nullopt;
        return v;
    };
    const RefinedPoint p = RefineBracket(refused, 1.7, 1e-9, 1, 1, 2, 2);
    EXPECT_TRUE(p.failed);
}

// A bracket over six decades, as the gap under a load has: searched by
// ratio it needs a fraction of the runs.
TEST(BracketRefinement, ByRatioOverDecades) {
    int runs[2] = {0, 0};
    for (bool byRatio : {false, true}) {
        const RunQuantity load = [](double gap) { return 1 / (gap * gap); };
        const RefinedPoint p = RefineBracket(load, 4e4, 1e-9, 1e-4, 1e8, 100, 1e-4, byRatio);
        EXPECT_TRUE(p.withinTolerance);
        EXPECT_NEAR(p.at, 0.005, 1e-12);
        runs[byRatio] = p.runs;
    }
    EXPECT_LT(runs[1], runs[0]);
    EXPECT_LT(runs[1], 15);
}

}  // namespace
}  // namespace vantrel
