#include "model/PressureSolver.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "DefaultRun.h"
#include "WorkerForm.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"

namespace vantrel {
namespace {

// Each pass of the search as the solver makes it: the trial exit gradient
// it used and the pressures it found at the first two nodes.
struct PassRecorder : PassWatcher {
    struct Pass {
        double D, P0, P1;
    };
    std::vector<Pass> passes;
    void PassDone(const RunState& state) override {
        passes.push_back({state.Nodes.dPdx[state.Nodes.N], state.Nodes.P[0], state.Nodes.P[1]});
    }
};

// Exact bits below are this implementation's; its reports of these runs
// equal, byte for byte, those of an independent implementation
// (tests/data/reference), and a change of one last bit here is a change of
// the arithmetic.

TEST(PressureSolver, DefaultTrajectoryFallsFiveStepsThenOneFalsePosition) {
    // P[0] of every pass is negative until the sixth: five steps of
    // 15000 Pa/cm down, then the one regula-falsi update, whose pass ends
    // the search.
    const double falling[] = {0, -15000, -30000, -45000, -60000, -75000};
    const double P0[] = {-899.38453, -711.35826, -523.33198, -335.30571, -147.27944, 40.746838};
    for (test::WorkerUse worker : {test::WorkerUse::OneThread, test::WorkerUse::WithBackgroundWorker}) {
        auto state = test::NewRunState();
        PassRecorder recorder;
        {
            FloatEnvironmentScope environment;
            detail::SolvePressure(*state, test::ContextFor(worker), MaxBracketingSteps, &recorder);
        }
        const std::vector<PassRecorder::Pass>& passes = recorder.passes;
        ASSERT_EQ(passes.size(), 7u);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(passes[k].D, falling[k]) << "pass " << k;
            EXPECT_NEAR(passes[k].P0, P0[k], 1e-5) << "pass " << k;
        }
        EXPECT_EQ(passes[6].D, -0x1.184560772a1f5p+16);  // -71749.377
        EXPECT_EQ(passes[6].P0, -0x1.5a61af7p-43);       // -1.5e-13
        EXPECT_EQ(passes[6].P1, 0x1.11d4b9ff148c9p-7);   // 0.0083567
        EXPECT_EQ(state->Nodes.dPdx[500], passes[6].D);
    }
}

TEST(PressureSolver, ShootingStepHoldsTheHundredthAtWorkingPrecision) {
    // ((6 mu U) / (H0 H0)) x 0.01 with these conditions rounds to another
    // double when 0.01 is the double nearest to it (...f88p+16): the second
    // pass shows the step, the third two of them.
    RunParameters p = test::DefaultParameters();
    p.H0 = 0.0013;
    p.mu = 0.0123;
    auto state = test::NewRunState(p);
    PassRecorder recorder;
    {
        FloatEnvironmentScope environment;
        detail::SolvePressure(*state, test::OneThread(), MaxBracketingSteps, &recorder);
    }
    const std::vector<PassRecorder::Pass>& passes = recorder.passes;
    ASSERT_EQ(passes.size(), 7u);
    EXPECT_EQ(passes[0].D, 0);
    EXPECT_LT(passes[0].P0, 0);
    EXPECT_EQ(passes[1].D, -0x1.55294731fcf87p+16);
    EXPECT_EQ(passes[2].D, -0x1.55294731fcf87p+17);
    EXPECT_EQ(passes[6].D, -0x1.150331bedcdb8p+18);
    EXPECT_EQ(state->Results.Q, 0x1.12e31c31b35a5p-3);
}

TEST(PressureSolver, DefaultRunFindsTheFlowRate) {
    auto state = test::NewRunState();
    FloatEnvironmentScope environment;
    SolvePressure(*state, test::OneThread());
    const NodeProfiles& n = state->Nodes;
    EXPECT_EQ(n.N, 500);
    EXPECT_NEAR(n.dPdx[500], -71749.377, 1e-3);
    EXPECT_LT(std::fabs(n.P[0]), 1e-9);
    EXPECT_NEAR(n.P[1], 0.0083567, 1e-7);
    EXPECT_NEAR(state->Results.Q, 0.20956658, 1e-8);
    EXPECT_NEAR(state->Results.Hp, 0.0010478329, 1e-10);
    EXPECT_NEAR(state->Results.HpRatio, 0.52391646, 1e-8);
    EXPECT_EQ(state->Results.Q, 0x1.ad313eb656d65p-3);
    EXPECT_EQ(state->Results.Hp, 0x1.12aee074b274bp-10);
    EXPECT_EQ(state->Results.HpRatio, 0x1.0c3ec731f645fp-1);
    EXPECT_EQ(n.x[500], 0.5);
    EXPECT_EQ(n.P[500], 0);
}

TEST(PressureSolver, EveryRunStartsFromAZeroExitGradient) {
    auto state = test::NewRunState();
    FloatEnvironmentScope environment;
    SolvePressure(*state, test::OneThread());
    const double firstQ = state->Results.Q;
    state->Nodes.dPdx[500] = 12345;
    SolvePressure(*state, test::OneThread());
    EXPECT_EQ(state->Results.Q, firstQ);
}

TEST(PressureSolver, LargestGridFillsEveryNode) {
    RunParameters p = test::DefaultParameters();
    p.L = 6.0;
    auto state = test::NewRunState(p);
    FloatEnvironmentScope environment;
    SolvePressure(*state, test::OneThread());
    EXPECT_EQ(state->Nodes.N, 6000);
    EXPECT_EQ(state->Nodes.H[6000], 0.002);
    EXPECT_LE(state->Nodes.P[0], 0);
    EXPECT_GT(state->Nodes.P[1], 0);
}

TEST(DerivedProfiles, DefaultRunMaximumGradientsAndVelocities) {
    auto state = test::NewRunState();
    FloatEnvironmentScope environment;
    SolvePressure(*state, test::OneThread());
    ComputeProfiles(*state, test::OneThread());
    const NodeProfiles& n = state->Nodes;
    const RunResults& r = state->Results;
    EXPECT_NEAR(r.Pmax, 860.99252, 1e-5);
    EXPECT_EQ(r.Pmax, 0x1.ae7f0af48034cp+9);
    EXPECT_EQ(r.Pmax, n.P[488]);
    EXPECT_EQ(r.xPmax, 0.488);
    EXPECT_EQ(n.PRatio[488], 1.0);
    EXPECT_NEAR(n.PRatio[489], 0.91666667, 1e-8);
    EXPECT_NEAR(n.dPdx[0], 8.3225987, 1e-7);
    EXPECT_NEAR(n.dPdx[488], 191444.15, 1e-2);
    EXPECT_NEAR(n.dPdx[500], -71749.377, 1e-3);
    const double exit[] = {182.5830, 164.5920, 146.0269, 126.8879, 107.1749, 86.8879, 66.0269, 44.5920, 22.5830};
    for (int k = 1; k <= 9; ++k) EXPECT_NEAR(n.V[500][k], exit[k - 1], 1e-4) << k;
    EXPECT_NEAR(n.V[0][5], -49.629315, 1e-6);
    for (int i = 0; i <= 500; ++i) {
        EXPECT_EQ(n.V[i][0], 200);
        EXPECT_EQ(n.V[i][10], 0);
    }
}

TEST(DerivedProfiles, FirstOfEqualMaximaAndPositionFromTheIndex) {
    auto state = test::NewRunState();
    NodeProfiles& n = state->Nodes;
    n.N = 4;
    const double P[] = {-1, 3, 5, 5, 0};
    for (int i = 0; i <= 4; ++i) {
        n.P[i] = P[i];
        n.H[i] = 0.01;
        n.x[i] = 0.0004 + i * 0.001;
    }
    FloatEnvironmentScope environment;
    ComputeProfiles(*state, test::OneThread());
    EXPECT_EQ(state->Results.Pmax, 5);
    EXPECT_EQ(state->Results.xPmax, 0.002);
}

TEST(PressureSolver, SearchBeyondItsBracketingBoundEndsWithTheSearchMessage) {
    // The default run needs five bracketing steps.
    auto state = test::NewRunState();
    FloatEnvironmentScope environment;
    try {
        detail::SolvePressure(*state, test::OneThread(), 4);
        FAIL() << "search ended";
    } catch (const FloatFaultError&) {
        FAIL() << "not a floating-point fault";
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), SearchDidNotEndMessage);
    }
}

TEST(FloatFault, FirstFaultPrefersTheFlagThatMadeTheInfinity) {
    EXPECT_EQ(FirstFault(FE_DIVBYZERO | FE_INVALID), FloatFault::DivisionByZero);
    EXPECT_EQ(FirstFault(FE_OVERFLOW | FE_INVALID), FloatFault::Overflow);
    EXPECT_EQ(FirstFault(FE_INVALID), FloatFault::InvalidOperation);
}

}  // namespace
}  // namespace vantrel
