// SolvePressure lays out the grid once, evaluates the law once per step and
// tests the fault flags once per block; SolvePressurePlain does every pass
// as written. ComputeProfiles and ComputeProfilesPlain differ the same way
// in their tests. Each pair must leave the same bits everywhere, and end
// with the same fault at the same point, alone and with the background
// worker; every run that faults ends with the platform's message for it and
// leaves the caller's floating-point environment as it found it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <tuple>

#include "DefaultRun.h"
#include "FloatEnvironment.h"
#include "WorkerForm.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "reference/PlainProfiles.h"
#include "reference/PlainSolver.h"

namespace vantrel {
namespace {

using reference::ComputeProfilesPlain;
using reference::SolvePressurePlain;
using test::ContextFor;
using test::WorkerUse;

// The run's outcome: "" when it completed, else the error's message, with
// "(not a floating-point fault)" after another error's.
std::string Solve(RunState& state, const std::function<void(RunState&)>& solveAndProfile) {
    try {
        FloatEnvironmentScope environment;
        solveAndProfile(state);
        return "";
    } catch (const FloatFaultError& e) {
        return e.what();
    } catch (const RunError& e) {
        return std::string(e.what()) + " (not a floating-point fault)";
    }
}

// Both states start from the same leftovers of an earlier run, so that an
// entry one form writes and the other does not shows up.
std::unique_ptr<RunState> StateWithLeftovers(const RunParameters& p) {
    auto state = test::NewRunState(p);
    for (int i = 0; i < MaxNodes; ++i) {
        state->Nodes.x[i] = i * 0.25;
        state->Nodes.H[i] = -i;
        state->Nodes.P[i] = 1000.0 + i;
        state->Nodes.PRatio[i] = -i;
        state->Nodes.dPdx[i] = 2.0 * i;
        for (double& v : state->Nodes.V[i]) v = 0.5 * i;
    }
    return state;
}

bool SameBits(const RunState& a, const RunState& b) {
    return std::memcmp(&a, &b, sizeof(RunState)) == 0;
}

// The run's form of the solver and the profiles, alone or with the
// background worker (the sweep of the search's next bracketing step, the
// later nodes of the profiles), against the plain form: the same bits and
// the same first fault. Returns the run's outcome.
std::string ExpectSameRun(const RunParameters& p, WorkerUse use) {
    auto plain = StateWithLeftovers(p);
    const std::string plainOutcome = Solve(*plain, [](RunState& s) {
        SolvePressurePlain(s);
        ComputeProfilesPlain(s);
    });
    auto fast = StateWithLeftovers(p);
    const std::string fastOutcome = Solve(*fast, [use](RunState& s) {
        detail::SolvePressure(s, ContextFor(use), MaxBracketingSteps);
        ComputeProfiles(s, ContextFor(use));
    });
    EXPECT_EQ(fastOutcome, plainOutcome);
    EXPECT_TRUE(SameBits(*fast, *plain))
        << "L=" << p.L << " H0=" << p.H0 << " ht=" << p.ht << " theta=" << p.theta << " U=" << p.U
        << " mu=" << p.mu << " outcome " << fastOutcome << " " << test::FormName(use);
    return fastOutcome;
}

struct FaultCase {
    const char* name;
    double L, H0, ht, mu, U, theta;
    const char* message;
};

class SolverFaultTest : public ::testing::TestWithParam<std::tuple<FaultCase, WorkerUse>> {};

TEST_P(SolverFaultTest, FirstFaultEndsTheRunInEveryForm) {
    const auto& [c, use] = GetParam();
    if (!test::WorkerFormRuns(use)) GTEST_SKIP() << test::NoWorkerReason;
    RunParameters p;
    p.L = c.L;
    p.H0 = c.H0;
    p.ht = c.ht;
    p.mu = c.mu;
    p.U = c.U;
    p.theta = c.theta;
    const test::FloatEnvironment before = test::FloatEnvironment::Current();
    EXPECT_EQ(ExpectSameRun(p, use), c.message);
    EXPECT_EQ(test::FloatEnvironment::Current(), before);
}

// Zero gap, speed, viscosity or angle, alone and together, in the order
// their faults come: the shooting step before the flux relation, the flux
// relation before the first gap of a run. The first sweep can overflow in
// its first block of nodes or in a later one; a later sweep can overflow
// after clean ones, in the flux relation or (with a negative viscosity,
// which the input step refuses, so that every bracketing step drives P
// further) within the sweep. A blade whose land covers the whole bead
// leaves no pressure: the first ratio of the profiles is 0 / 0.
const FaultCase Faults[] = {
    {"ZeroGap", 0.5, 0, 0.01, 0.005, 200, 60, DivisionByZeroMessage},
    {"ZeroGapAndSpeed", 0.5, 0, 0.01, 0.005, 0, 60, InvalidOperationMessage},
    {"ZeroViscosity", 0.5, 0.002, 0.01, 0, 200, 60, InvalidOperationMessage},
    {"ZeroSpeed", 0.5, 0.002, 0.01, 0.005, 0, 60, InvalidOperationMessage},
    {"ZeroAngle", 0.5, 0.002, 0.01, 0.005, 200, 0, DivisionByZeroMessage},
    {"ZeroAngleAndThickness", 0.5, 0.002, 0, 0.005, 200, 0, InvalidOperationMessage},
    {"ZeroAngleAndViscosity", 0.5, 0.002, 0.01, 0, 200, 0, InvalidOperationMessage},
    {"ZeroAngleAndSpeed", 0.5, 0.002, 0.01, 0.005, 0, 0, InvalidOperationMessage},
    {"ZeroAngleAndGap", 0.5, 0, 0.01, 0.005, 200, 0, DivisionByZeroMessage},
    {"HugeSpeed", 0.5, 0.002, 0.01, 0.005, 1e308, 60, OverflowMessage},
    {"SubnormalAngle", 0.5, 0.002, 0.01, 0.005, 200, 4.9406564584124654e-324, OverflowMessage},
    {"FirstSweepOverflowFirstBlock", 6, 0.002, 0.01, 0.001, 8.1370616291623202e+305, 3, OverflowMessage},
    {"FirstSweepOverflowFifthBlock", 6, 0.002, 0.01, 0.001, 8.1370616291623202e+305, 0.5, OverflowMessage},
    {"AllLandNoPressure", 0.5, 0.002, 1, 0.005, 200, 60, InvalidOperationMessage},
    {"LateOverflowShortBead", 0.18, 0.03125, 0.01, 0.25, 7.0222388080559215e+305, 60, OverflowMessage},
    {"LateOverflowLongBead", 0.99, 0.03125, 0.01, 0.125, 1.4044477616111843e+306, 60, OverflowMessage},
    {"LateOverflowWideGap", 0.78, 0.125, 0.01, 0.25, 5.6177910464447372e+306, 60, OverflowMessage},
    {"LateSweepOverflowFirstBlock", 2.76, 0.03125, 0.01, -0.0009765625, 1.5675884135999395e+308, 9,
     OverflowMessage},
    {"LateSweepOverflowLastBlock", 2.47, 0.5, 0.01, -0.125, 1.111199068986769e+307, 4, OverflowMessage},
};

const WorkerUse Forms[] = {WorkerUse::OneThread, WorkerUse::WithBackgroundWorker};

INSTANTIATE_TEST_SUITE_P(Inputs, SolverFaultTest, ::testing::Combine(::testing::ValuesIn(Faults), ::testing::ValuesIn(Forms)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    test::FormName(std::get<1>(info.param));
                         });

class SolverFormsTest : public ::testing::TestWithParam<WorkerUse> {};

TEST_P(SolverFormsTest, RandomConditionsLeaveTheSameBits) {
    if (!test::WorkerFormRuns(GetParam())) GTEST_SKIP() << test::NoWorkerReason;
    std::mt19937_64 random(6);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 150; ++n) {
        RunParameters p;
        p.L = 0.002 + unit(random) * (n % 25 == 0 ? 6.0 : 0.8);
        p.H0 = 0.0005 + unit(random) * 0.01;
        p.ht = unit(random) * 0.05;
        p.theta = 1 + unit(random) * 88;
        p.U = unit(random) * 2000;
        p.mu = unit(random) * 2;
        ExpectSameRun(p, GetParam());
    }
}

TEST_P(SolverFormsTest, LargestGridAtSmallAndSteepAngles) {
    if (!test::WorkerFormRuns(GetParam())) GTEST_SKIP() << test::NoWorkerReason;
    for (double theta : {5.0, 30.0, 85.0}) {
        RunParameters p = test::DefaultParameters();
        p.L = 6.0;
        p.theta = theta;
        EXPECT_EQ(ExpectSameRun(p, GetParam()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SolverFormsTest, ::testing::ValuesIn(Forms),
                         [](const auto& info) { return test::FormName(info.param); });

// Profiles of hand-made pressures and gaps: a maximum of 0 with a zero or
// negative first pressure, a zero gap in a later block, and both faults at
// the same node, where the ratio's comes first. On a wide grid, where the
// background worker takes the later half of the nodes: a zero gap in the
// caller's half (the worker's half must hold its leftovers again), in the
// worker's half, in both; a ratio beyond the double range. Clean profiles
// go straight through where the bounds rule out a fault, and in checked
// blocks where a ratio lies beyond the bounds' ceiling (2^1000) yet within
// the double range.
struct ProfileCase {
    const char* name;
    int N;
    double firstP;     // P[0]; every other P is -1 except P[N] = 0
    int zeroGaps[2];   // nodes with a zero gap, -1 for none
    const char* message;
};

class ProfileFormsTest : public ::testing::TestWithParam<std::tuple<ProfileCase, WorkerUse>> {};

TEST_P(ProfileFormsTest, SameFirstFaultAndSameState) {
    const auto& [c, use] = GetParam();
    if (!test::WorkerFormRuns(use)) GTEST_SKIP() << test::NoWorkerReason;
    auto prepare = [&c] {
        auto state = StateWithLeftovers(test::DefaultParameters());
        state->Results.Hp = 0.001;
        state->Nodes.N = c.N;
        for (int i = 0; i <= c.N; ++i) {
            state->Nodes.P[i] = i == 0 ? c.firstP : -1.0;
            const bool zeroGap = i == c.zeroGaps[0] || i == c.zeroGaps[1];
            state->Nodes.H[i] = zeroGap ? 0.0 : 0.002 + 0.001 * (c.N - i);
        }
        state->Nodes.P[c.N] = 0;
        return state;
    };
    auto plain = prepare();
    EXPECT_EQ(Solve(*plain, [](RunState& s) { ComputeProfilesPlain(s); }), c.message);
    auto fast = prepare();
    EXPECT_EQ(Solve(*fast, [use](RunState& s) { ComputeProfiles(s, ContextFor(use)); }), c.message);
    EXPECT_TRUE(SameBits(*fast, *plain));
}

const ProfileCase Pressures[] = {
    {"ZeroMaximumNegativeFirst", 300, -2, {-1, -1}, DivisionByZeroMessage},
    {"ZeroMaximumZeroFirst", 300, 0, {-1, -1}, InvalidOperationMessage},
    {"ZeroMaximumZeroFirstAndZeroGap", 300, 0, {0, -1}, InvalidOperationMessage},
    {"ZeroGapInALaterBlock", 300, 5, {200, -1}, DivisionByZeroMessage},
    {"NoFault", 300, 5, {-1, -1}, ""},
    {"WideGridNoFault", 3000, 5, {-1, -1}, ""},
    {"WideGridBeyondTheBoundsWithoutAFault", 3000, 1e-302, {-1, -1}, ""},
    {"WideGridRatioOverflows", 3000, 1e-310, {-1, -1}, OverflowMessage},
    {"WideGridZeroMaximum", 3000, 0, {-1, -1}, InvalidOperationMessage},
    {"WideGridZeroGapInTheCallersHalf", 3000, 5, {700, -1}, DivisionByZeroMessage},
    {"WideGridZeroGapInTheWorkersHalf", 3000, 5, {2600, -1}, DivisionByZeroMessage},
    {"WideGridZeroGapsInBothHalves", 3000, 5, {2600, 1400}, DivisionByZeroMessage},
};

INSTANTIATE_TEST_SUITE_P(Pressures, ProfileFormsTest,
                         ::testing::Combine(::testing::ValuesIn(Pressures), ::testing::ValuesIn(Forms)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    test::FormName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace vantrel
