#include <gtest/gtest.h>

#include "DefaultRun.h"
#include "model/GapHeight.h"
#include "model/LubricationLaw.h"
#include "model/NodeGrid.h"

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
                                           GridCase{0.2506, 251, -0.0004}, GridCase{6.0, 6000, 0.0}));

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

TEST(GapHeight, LandIncludesBothEnds) {
    const RunParameters p = test::DefaultParameters();
    const double landStart = 0.5 - 0.011547005383792516;
    EXPECT_EQ(GapHeight(p.L, p.H0, p.ht, p.theta, p.L), p.H0);
    EXPECT_GT(GapHeight(p.L, p.H0, p.ht, p.theta, landStart - 1e-9), p.H0);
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
