#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/LubricationLaw.h"
#include "model/NodeGrid.h"
#include "model/PressureSolver.h"
#include "CaseNames.h"

namespace vantrel {
namespace {

struct GridCase {
    double L;
    int N;
    double x0;
};

class NodeGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(NodeGridTest, AnchorsTheGridAtTheExit) {
    const GridCase c = GetParam();
    EXPECT_EQ(NodeCount(c.L), c.N);
    EXPECT_EQ(NodePosition(c.L, c.N, c.N), c.L);
    EXPECT_NEAR(NodePosition(c.L, c.N, 0), c.x0, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Widths, NodeGridTest,
                         ::testing::Values(GridCase{0.5, 500, 0.0}, GridCase{0.2504, 250, 0.0004},
                                           GridCase{0.2506, 251, -0.0004}, GridCase{6.0, 6000, 0.0}), 
                         [](const auto& info) { return test::CaseName(info.index, std::to_string(info.param.N) + "Nodes"); });

TEST(NodeGrid, WidthsOutsideTheArraysGiveQuotientsOutsideOneToSixThousand) {
    EXPECT_EQ(NodeCountQuotient(0.00049), 0);  // a single node
    EXPECT_EQ(NodeCountQuotient(0.0005), 1);   // the double is a little above 0.0005
    EXPECT_EQ(NodeCountQuotient(6.0005), 6000);
    EXPECT_EQ(NodeCountQuotient(6.0006), 6001);
    EXPECT_GT(NodeCountQuotient(1e308), 1e310L);  // no conversion to int on the way
}

TEST(GapHeight, DefaultBladeHasItsLandOverTheLastTwelveNodes) {
    const RunParameters p = test::DefaultParameters();
    auto gapAt = [&](int i) { return GapHeight(p.L, p.H0, p.ht, p.theta, NodePosition(p.L, 500, i)); };
    for (int i = 489; i <= 500; ++i) EXPECT_EQ(gapAt(i), 0.002) << i;
    EXPECT_NEAR(gapAt(488), 0.0027846097, 1e-10);
    EXPECT_NEAR(gapAt(487), 0.0045166605, 1e-10);
    EXPECT_NEAR(gapAt(0), 0.8480254038, 1e-10);
}

// Blades whose land length comes out exact, so that a node lies exactly at
// its upstream end L - c: at 90 degrees the sine is 1 at working
// precision, and at 30 degrees the land length rounds to twice ht when it
// is stored.
struct LandCase {
    const char* name;
    double theta;
    int upstreamEndNode;  // of L = 0.5 cm, ht = 0.125 cm: 500 nodes
};

class LandEndsTest : public ::testing::TestWithParam<LandCase> {};

TEST_P(LandEndsTest, LandIncludesBothEnds) {
    const LandCase& c = GetParam();
    const double L = 0.5, H0 = 0.002, ht = 0.125;
    const double landStart = NodePosition(L, 500, c.upstreamEndNode);
    ASSERT_EQ(landStart, L - (c.upstreamEndNode == 375 ? 0.125 : 0.25));
    FloatEnvironmentScope environment;
    // The gap by the function and by the blade that the sweeps lay out
    // with, which must agree to the bit.
    auto gapAt = [&](double h0, double x) {
        const double H = GapHeight(L, h0, ht, c.theta, x);
        const double fromBlade = BladeGap(L, h0, ht, c.theta).At(x);
        EXPECT_EQ(std::memcmp(&H, &fromBlade, sizeof H), 0) << x;
        return H;
    };
    EXPECT_EQ(gapAt(H0, L), H0);
    EXPECT_EQ(gapAt(H0, landStart), H0);
    EXPECT_EQ(gapAt(H0, NodePosition(L, 500, c.upstreamEndNode + 1)), H0);
    // One node upstream of the land, and a point beyond the exit: the wedge.
    EXPECT_NE(gapAt(H0, NodePosition(L, 500, c.upstreamEndNode - 1)), H0);
    EXPECT_NE(gapAt(H0, L + 0.001), H0);
    // At the upstream end the wedge's formula (its slope times zero, plus
    // H0) gives H0 as well, except for the sign of a zero gap: the land
    // gives H0 itself, -0 included, where the formula gives +0 with the
    // rising slope of 30 degrees. It is the one value that shows which of
    // the two the end belongs to.
    if (c.theta < 90) {
        EXPECT_TRUE(std::signbit(gapAt(-0.0, landStart)));
        EXPECT_FALSE(std::signbit(gapAt(-0.0, NodePosition(L, 500, c.upstreamEndNode - 1))));
    }
}

INSTANTIATE_TEST_SUITE_P(Blades, LandEndsTest,
                         ::testing::Values(LandCase{"RightAngle", 90, 375}, LandCase{"ThirtyDegrees", 30, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GapHeight, SweepGivesTheLandsUpstreamNodeTheMinimumGap) {
    // The run's own grid and gaps: the node at L - c = 0.25 cm is the
    // first on the land.
    RunParameters p = test::DefaultParameters();
    p.ht = 0.125;
    p.theta = 30;
    auto state = test::NewRunState(p);
    {
        FloatEnvironmentScope environment;
        SolvePressure(*state, test::OneThread());
    }
    EXPECT_EQ(state->Nodes.x[250], 0.25);
    EXPECT_EQ(state->Nodes.H[250], p.H0);
    EXPECT_GT(state->Nodes.H[249], p.H0);
}

TEST(LubricationLaw, FluxRelationAtZeroGradientHalvesTheGap) {
    auto state = test::NewRunState();
    ApplyFluxRelation(*state, 0);
    EXPECT_EQ(state->Results.Q, 0.2);
    EXPECT_EQ(state->Results.Hp, 0.001);
    EXPECT_EQ(state->Results.HpRatio, 0.5);
}

TEST(LubricationLaw, ExitGradientComesBackFromItsFlux) {
    auto state = test::NewRunState();
    ApplyFluxRelation(*state, -71749.377);
    state->CurrentGap = state->Parameters.H0;
    double f[1];
    PressureGradient(*state, f, nullptr, 123.0);
    EXPECT_NEAR(f[0], -71749.377, 1e-6);
}

TEST(LubricationLaw, GradientVanishesAtTwiceTheFilm) {
    auto state = test::NewRunState();
    state->Results.Hp = 0.003;
    state->CurrentGap = 0.006;
    double f[1] = {1};
    const double y[1] = {5};
    PressureGradient(*state, f, y, 0.1);
    EXPECT_EQ(f[0], 0);
}

}  // namespace
}  // namespace vantrel
