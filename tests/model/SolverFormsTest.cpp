// SolvePressure lays out the grid once, evaluates the law once per step and
// tests the fault flags once per block; SolvePressurePlain does every sweep
// as written. ComputeProfiles and ComputeProfilesPlain differ the same way
// in their tests. Each pair must leave the same bits everywhere, and end
// with the same fault at the same point.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "DefaultRun.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"

namespace vantrel {
namespace {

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

void SolveAlone(RunState& state, int maxBracketingSteps) { SolvePressure(state, maxBracketingSteps); }

// The search with the sweep of its next bracketing step done on the
// background worker: the same bits and the same first fault again.
void SolveWithSweepsAhead(RunState& state, int maxBracketingSteps) {
    SolvePressure(state, maxBracketingSteps, SweepsAhead::OnBackgroundWorker);
}

void ExpectSameRun(const RunParameters& p, const char* expectedOutcome = nullptr) {
    auto plain = StateWithLeftovers(p);
    const std::string plainOutcome = Solve(*plain, SolvePressurePlain, ComputeProfilesPlain);
    for (Solver solver : {SolveAlone, SolveWithSweepsAhead}) {
        auto fast = StateWithLeftovers(p);
        const std::string fastOutcome = Solve(*fast, solver, ComputeProfiles);
        EXPECT_EQ(fastOutcome, plainOutcome);
        if (expectedOutcome != nullptr) {
            EXPECT_EQ(fastOutcome, expectedOutcome);
        }
        EXPECT_TRUE(SameBits(*fast, *plain))
            << "L=" << p.L << " H0=" << p.H0 << " ht=" << p.ht << " theta=" << p.theta << " U=" << p.U
            << " mu=" << p.mu << " outcome " << fastOutcome << (solver == SolveAlone ? "" : " (sweeps ahead)");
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
// the same node, where the ratio's comes first.
struct ProfileCase {
    const char* name;
    double firstP;      // P[0]; every other P is -1 except P[N] = 0
    int zeroGapNode;    // -1 for none
    const char* message;
};

class ProfileFormsTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileFormsTest, SameFirstFaultAndSameState) {
    const ProfileCase& c = GetParam();
    auto prepare = [&c] {
        auto state = StateWithLeftovers(test::DefaultParameters());
        state->Results.Hp = 0.001;
        state->Nodes.N = 300;
        for (int i = 0; i <= 300; ++i) {
            state->Nodes.P[i] = i == 0 ? c.firstP : -1.0;
            state->Nodes.H[i] = i == c.zeroGapNode ? 0.0 : 0.002 + 0.001 * (300 - i);
        }
        state->Nodes.P[300] = 0;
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
    auto fast = prepare();
    auto plain = prepare();
    EXPECT_EQ(run(*fast, ComputeProfiles), c.message);
    EXPECT_EQ(run(*plain, ComputeProfilesPlain), c.message);
    EXPECT_TRUE(SameBits(*fast, *plain));
}

INSTANTIATE_TEST_SUITE_P(
    Pressures, ProfileFormsTest,
    ::testing::Values(ProfileCase{"ZeroMaximumNegativeFirst", -2, -1, DivisionByZeroMessage},
                      ProfileCase{"ZeroMaximumZeroFirst", 0, -1, InvalidOperationMessage},
                      ProfileCase{"ZeroMaximumZeroFirstAndZeroGap", 0, 0, InvalidOperationMessage},
                      ProfileCase{"ZeroGapInALaterBlock", 5, 200, DivisionByZeroMessage},
                      ProfileCase{"NoFault", 5, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
