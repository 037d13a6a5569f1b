// SolvePressure lays out the grid once and evaluates the law once per step;
// SolvePressurePlain does every sweep as written. They must leave the same
// bits everywhere, and end with the same fault at the same point.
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

std::string Solve(RunState& state, Solver solver) {
    try {
        FloatEnvironmentScope environment;
        solver(state, MaxBracketingSteps);
        ComputeProfiles(state);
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
    }
    return state;
}

bool SameBits(const RunState& a, const RunState& b) {
    return std::memcmp(&a, &b, sizeof(RunState)) == 0;
}

void ExpectSameRun(const RunParameters& p, const char* expectedOutcome = nullptr) {
    auto fast = StateWithLeftovers(p);
    auto plain = StateWithLeftovers(p);
    const std::string fastOutcome = Solve(*fast, SolvePressure);
    const std::string plainOutcome = Solve(*plain, SolvePressurePlain);
    EXPECT_EQ(fastOutcome, plainOutcome);
    if (expectedOutcome != nullptr) {
        EXPECT_EQ(fastOutcome, expectedOutcome);
    }
    EXPECT_TRUE(SameBits(*fast, *plain))
        << "L=" << p.L << " H0=" << p.H0 << " ht=" << p.ht << " theta=" << p.theta << " U=" << p.U
        << " mu=" << p.mu << " outcome " << fastOutcome;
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
// before both, and a later sweep can overflow after clean ones: in the
// flux relation, or (with a negative viscosity, which the input step
// refuses, so that every bracketing step drives P further) within the
// sweep, in its first block of steps or in a later one.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SolverFormsFaultTest,
    ::testing::Values(
        FaultCase{"ZeroAngle", 0.5, 0.002, 0.01, 0.005, 200, 0, DivisionByZeroMessage},
        FaultCase{"ZeroAngleAndThickness", 0.5, 0.002, 0, 0.005, 200, 0, InvalidOperationMessage},
        FaultCase{"ZeroAngleAndViscosity", 0.5, 0.002, 0.01, 0, 200, 0, InvalidOperationMessage},
        FaultCase{"ZeroAngleAndSpeed", 0.5, 0.002, 0.01, 0.005, 0, 0, InvalidOperationMessage},
        FaultCase{"ZeroAngleAndGap", 0.5, 0, 0.01, 0.005, 200, 0, DivisionByZeroMessage},
        FaultCase{"SubnormalAngle", 0.5, 0.002, 0.01, 0.005, 200, 4.9406564584124654e-324, OverflowMessage},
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

}  // namespace
}  // namespace vantrel
