// SolvePressure lays out the grid once, evaluates the law once per step and
// tests the fault flags once per block; SolvePressurePlain does every pass
// as written. ComputeProfiles and ComputeProfilesPlain differ the same way
// in their tests. Each pair must leave the same bits everywhere, and end
// with the same fault at the same point.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Styles.h"
#include "DefaultRun.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "reference/PlainProfiles.h"
#include "reference/PlainSolver.h"

namespace vantrel {
namespace {

using reference::ComputeProfilesPlain;
using reference::SolvePressurePlain;

// The run's outcome: "" when it completed, else the error's message.
using Solver = void (*)(RunState&, int);
using Profiles = void (*)(RunState&);

std::string Solve(RunState& state, Solver solver, Profiles profiles) {
    try {
        FloatEnvironmentScope environment;
        solver(state, MaxBracketingSteps);
        profiles(state);
        return "";
    } catch (const RunError& e) {
        return e.what();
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

void SolveAlone(RunState& state, int maxBracketingSteps) {
    SolvePressure(state, test::OneThread(), maxBracketingSteps);
}
void ProfilesAlone(RunState& state) { ComputeProfiles(state, test::OneThread()); }

// With a worker (the pass of the search's next bracketing step, the later
// nodes of the profiles): the same bits and the same first fault again.
RunContext& WithWorker() {
    static const std::unique_ptr<RunContext> context = RunContext::WithWorker();
    return *context;
}
void SolveWithWorker(RunState& state, int maxBracketingSteps) {
    SolvePressure(state, WithWorker(), maxBracketingSteps);
}
void ProfilesWithWorker(RunState& state) { ComputeProfiles(state, WithWorker()); }

void ExpectSameRun(const RunParameters& p, const char* expectedOutcome = nullptr) {
    auto plain = StateWithLeftovers(p);
    const std::string plainOutcome = Solve(*plain, SolvePressurePlain, ComputeProfilesPlain);
    for (Solver solver : {SolveAlone, SolveWithWorker}) {
        auto fast = StateWithLeftovers(p);
        const std::string fastOutcome = Solve(*fast, solver, solver == SolveAlone ? ProfilesAlone : ProfilesWithWorker);
        EXPECT_EQ(fastOutcome, plainOutcome);
        if (expectedOutcome != nullptr) {
            EXPECT_EQ(fastOutcome, expectedOutcome);
        }
        EXPECT_TRUE(SameBits(*fast, *plain))
            << "L=" << p.L << " H0=" << p.H0 << " ht=" << p.ht << " theta=" << p.theta << " U=" << p.U
            << " mu=" << p.mu << " outcome " << fastOutcome << (solver == SolveAlone ? "" : " (with the worker)");
    }
}

struct FaultCase {
    const char* name;
    double L, H0, ht, mu, U, theta;
    const char* message;
};

class SolverFormsFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SolverFormsFaultTest, SameFirstFaultAndSameState) {
    const FaultCase& c = GetParam();
    RunParameters p;
    p.L = c.L;
    p.H0 = c.H0;
    p.ht = c.ht;
    p.mu = c.mu;
    p.U = c.U;
    p.theta = c.theta;
    ExpectSameRun(p, c.message);
}

// The flux relation comes before the first gap of a run, the shooting step
// before both. The first sweep can overflow in its first block of nodes or
// in a later one; a later sweep can overflow after clean ones, in the flux
// relation or (with a negative viscosity, which the input step refuses, so
// that every bracketing step drives P further) within the sweep. A blade
// whose land covers the whole bead leaves no pressure: the first ratio of
// the profiles is 0 / 0.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SolverFormsFaultTest,
    ::testing::Values(
        FaultCase{"ZeroAngle", 0.5, 0.002, 0.01, 0.005, 200, 0, DivisionByZeroMessage},
        FaultCase{"ZeroAngleAndThickness", 0.5, 0.002, 0, 0.005, 200, 0, InvalidOperationMessage},
        FaultCase{"ZeroAngleAndViscosity", 0.5, 0.002, 0.01, 0, 200, 0, InvalidOperationMessage},
        FaultCase{"ZeroAngleAndSpeed", 0.5, 0.002, 0.01, 0.005, 0, 0, InvalidOperationMessage},
        FaultCase{"ZeroAngleAndGap", 0.5, 0, 0.01, 0.005, 200, 0, DivisionByZeroMessage},
        FaultCase{"SubnormalAngle", 0.5, 0.002, 0.01, 0.005, 200, 4.9406564584124654e-324, OverflowMessage},
        FaultCase{"FirstSweepOverflowFirstBlock", 6, 0.002, 0.01, 0.001, 8.1370616291623202e+305, 3, OverflowMessage},
        FaultCase{"FirstSweepOverflowFifthBlock", 6, 0.002, 0.01, 0.001, 8.1370616291623202e+305, 0.5,
                  OverflowMessage},
        FaultCase{"AllLandNoPressure", 0.5, 0.002, 1, 0.005, 200, 60, InvalidOperationMessage},
        FaultCase{"LateOverflowShortBead", 0.18, 0.03125, 0.01, 0.25, 7.0222388080559215e+305, 60, OverflowMessage},
        FaultCase{"LateOverflowLongBead", 0.99, 0.03125, 0.01, 0.125, 1.4044477616111843e+306, 60, OverflowMessage},
        FaultCase{"LateOverflowWideGap", 0.78, 0.125, 0.01, 0.25, 5.6177910464447372e+306, 60, OverflowMessage},
        FaultCase{"LateSweepOverflowFirstBlock", 2.76, 0.03125, 0.01, -0.0009765625, 1.5675884135999395e+308, 9,
                  OverflowMessage},
        FaultCase{"LateSweepOverflowLastBlock", 2.47, 0.5, 0.01, -0.125, 1.111199068986769e+307, 4, OverflowMessage}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolverForms, RandomConditionsLeaveTheSameBits) {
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
        ExpectSameRun(p);
    }
}

TEST(SolverForms, LargestGridAtSmallAndSteepAngles) {
    for (double theta : {5.0, 30.0, 85.0}) {
        RunParameters p = test::DefaultParameters();
        p.L = 6.0;
        p.theta = theta;
        ExpectSameRun(p, "");
    }
}

// Profiles of hand-made pressures and gaps: a maximum of 0 with a zero or
// negative first pressure, a zero gap in a later block, and both faults at
// the same node, where the ratio's comes first. On a wide grid, where the
// background worker takes the later half of the nodes: a zero gap in the
// caller's half (the worker's half must hold its leftovers again), in the
// worker's half, in both.
struct ProfileCase {
    const char* name;
    int N;
    double firstP;     // P[0]; every other P is -1 except P[N] = 0
    int zeroGaps[2];   // nodes with a zero gap, -1 for none
    const char* message;
};

class ProfileFormsTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileFormsTest, SameFirstFaultAndSameState) {
    const ProfileCase& c = GetParam();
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
    auto run = [](RunState& state, Profiles profiles) -> std::string {
        try {
            FloatEnvironmentScope environment;
            profiles(state);
            return "";
        } catch (const RunError& e) {
            return e.what();
        }
    };
    auto plain = prepare();
    EXPECT_EQ(run(*plain, ComputeProfilesPlain), c.message);
    for (Profiles profiles : {ProfilesAlone, ProfilesWithWorker}) {
        auto fast = prepare();
        EXPECT_EQ(run(*fast, profiles), c.message);
        EXPECT_TRUE(SameBits(*fast, *plain)) << (profiles == ProfilesAlone ? "alone" : "with the worker");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pressures, ProfileFormsTest,
    ::testing::Values(ProfileCase{"ZeroMaximumNegativeFirst", 300, -2, {-1, -1}, DivisionByZeroMessage},
                      ProfileCase{"ZeroMaximumZeroFirst", 300, 0, {-1, -1}, InvalidOperationMessage},
                      ProfileCase{"ZeroMaximumZeroFirstAndZeroGap", 300, 0, {0, -1}, InvalidOperationMessage},
                      ProfileCase{"ZeroGapInALaterBlock", 300, 5, {200, -1}, DivisionByZeroMessage},
                      ProfileCase{"NoFault", 300, 5, {-1, -1}, ""},
                      ProfileCase{"WideGridNoFault", 3000, 5, {-1, -1}, ""},
                      ProfileCase{"WideGridZeroMaximum", 3000, 0, {-1, -1}, InvalidOperationMessage},
                      ProfileCase{"WideGridZeroGapInTheCallersHalf", 3000, 5, {700, -1}, DivisionByZeroMessage},
                      ProfileCase{"WideGridZeroGapInTheWorkersHalf", 3000, 5, {2600, -1}, DivisionByZeroMessage},
                      ProfileCase{"WideGridZeroGapsInBothHalves", 3000, 5, {2600, 1400}, DivisionByZeroMessage}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
