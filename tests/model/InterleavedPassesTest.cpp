// Passes worked side by side must each be the plain pass of its own Hp: the
// same bits in every entry of its profile (those a faulted pass leaves
// alone included) and the same first fault at the same node, whatever the
// passes beside it do.
#include "model/InterleavedPasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "reference/PlainSolver.h"

namespace vantrel {
namespace {

// What a pass leaves: its profile, and its fault's message with the gap it
// stopped at ("" and the last step's gap when clean).
struct PassResult {
    std::vector<double> P;
    std::string fault;
    double gap = 0;
};

// Leftovers of an earlier pass, the same for both forms, so that an entry
// one form writes and the other does not shows up.
std::vector<double> Leftovers() {
    std::vector<double> P(MaxNodes);
    for (int i = 0; i < MaxNodes; ++i) P[static_cast<std::size_t>(i)] = 1000.0 + i;
    return P;
}

// The plain pass of `Hp` over the grid of `grid`: PlainPass (which lays the
// grid out again, as every plain pass does) or the plain steps over a grid
// made by hand.
PassResult PlainResult(const RunState& grid, double Hp, bool layOut) {
    auto state = std::make_unique<RunState>(grid);
    state->Results.Hp = Hp;
    const std::vector<double> leftovers = Leftovers();
    std::memcpy(state->Nodes.P, leftovers.data(), sizeof state->Nodes.P);
    PassResult result;
    try {
        FloatEnvironmentScope environment;
        if (layOut) {
            reference::PlainPass(*state);
        } else {
            reference::PlainStepsOnGrid(*state);
        }
    } catch (const FloatFaultError& e) {
        result.fault = e.what();
    }
    result.P.assign(state->Nodes.P, state->Nodes.P + MaxNodes);
    result.gap = state->CurrentGap;
    return result;
}

// The passes of `Hps` side by side over the grid of `grid`, each against its
// plain pass. Returns the faults, in the order of the passes.
std::vector<std::string> ExpectSameAsPlain(const RunState& grid, const std::vector<double>& Hps, bool layOut) {
    std::vector<std::vector<double>> profiles(Hps.size(), Leftovers());
    std::vector<PassLane> lanes(Hps.size());
    for (std::size_t k = 0; k < Hps.size(); ++k) {
        lanes[k].Hp = Hps[k];
        lanes[k].P = profiles[k].data();
    }
    {
        FloatEnvironmentScope environment;
        InterleavedPasses(grid.Parameters, grid.Nodes, lanes);
        EXPECT_EQ(RaisedFaultFlags(), 0) << "the flags are left clear";
    }
    std::vector<std::string> faults;
    for (std::size_t k = 0; k < Hps.size(); ++k) {
        const PassResult plain = PlainResult(grid, Hps[k], layOut);
        const std::string fault = FloatFaultMessage(lanes[k].fault);
        EXPECT_EQ(fault, plain.fault) << "pass " << k << " of " << Hps.size() << ", Hp " << Hps[k];
        EXPECT_TRUE(std::memcmp(profiles[k].data(), plain.P.data(), sizeof(double) * MaxNodes) == 0)
            << "pass " << k << " of " << Hps.size() << ", Hp " << Hps[k] << ", N " << grid.Nodes.N;
        if (!plain.fault.empty()) {
            EXPECT_EQ(grid.Nodes.H[lanes[k].faultNode], plain.gap) << "pass " << k << " stops at the plain pass's node";
        }
        faults.push_back(fault);
    }
    return faults;
}

// A grid laid out by the run's first pass for these conditions.
std::unique_ptr<RunState> LaidOutGrid(const RunParameters& p, int N) {
    auto state = test::NewRunState(p);
    state->Nodes.N = N;
    FloatEnvironmentScope environment;
    reference::PlainPass(*state);
    return state;
}

TEST(InterleavedPasses, RandomConditionsAndGroupsGiveEachPlainPass) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 40; ++n) {
        RunParameters p;
        p.L = 0.002 + unit(random) * (n % 8 == 0 ? 6.0 : 0.8);
        p.H0 = 0.0005 + unit(random) * 0.01;
        p.ht = unit(random) * 0.05;
        p.theta = 1 + unit(random) * 88;
        p.U = unit(random) * 2000;
        p.mu = unit(random) * 2;
        const int N = static_cast<int>(p.L / 0.001 + 0.5);
        if (N < 1 || N > MaxNodes - 1) continue;
        const auto grid = LaidOutGrid(p, N);
        // Hp from half to all of the gap, as the search tries them, in
        // groups of every size.
        std::vector<double> Hps(static_cast<std::size_t>(1 + n % MaxInterleavedPasses));
        for (double& Hp : Hps) Hp = p.H0 * (0.4 + 0.7 * unit(random));
        for (const std::string& fault : ExpectSameAsPlain(*grid, Hps, true)) EXPECT_EQ(fault, "");
    }
}

TEST(InterleavedPasses, MoreThanTheMostWorksOnlyTheMost) {
    const auto grid = LaidOutGrid(test::DefaultParameters(), 500);
    std::vector<double> profiles[MaxInterleavedPasses + 1];
    PassLane lanes[MaxInterleavedPasses + 1];
    for (int k = 0; k <= MaxInterleavedPasses; ++k) {
        profiles[k] = Leftovers();
        lanes[k].Hp = 0.001 + k * 1e-5;
        lanes[k].P = profiles[k].data();
    }
    FloatEnvironmentScope environment;
    InterleavedPasses(grid->Parameters, grid->Nodes, lanes);
    EXPECT_EQ(profiles[MaxInterleavedPasses], Leftovers());
    EXPECT_NE(profiles[MaxInterleavedPasses - 1], Leftovers());
}

// Grids made by hand, so that each kind of fault comes at a chosen node:
// the gap is 20 micrometres everywhere (so each pass's gradient is the
// same at every node) but at one node, where it is zero and divides by
// zero, or makes 0 / 0 where Hp is 0 too. A huge speed makes the gradient
// overflow at the first step, or the pressure as it grows, at a node set
// by Hp. The passes beside a faulted one go on.
struct FaultCase {
    const char* name;
    int N;
    double U;
    int zeroGap;  // node with a zero gap, -1 for none
    std::vector<double> Hps;
    std::vector<std::string> faults;
};

class InterleavedFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(InterleavedFaultTest, EachPassMeetsItsOwnFirstFault) {
    const FaultCase& c = GetParam();
    auto grid = test::NewRunState();
    grid->Parameters.U = c.U;
    grid->Nodes.N = c.N;
    for (int i = 0; i <= c.N; ++i) {
        grid->Nodes.x[i] = 0.001 * i;
        grid->Nodes.H[i] = i == c.zeroGap ? 0.0 : 0.002;
    }
    EXPECT_EQ(ExpectSameAsPlain(*grid, c.Hps, false), c.faults);
}

const std::string Clean;
const std::string Division = DivisionByZeroMessage;
const std::string Invalid = InvalidOperationMessage;
const std::string Overflow = OverflowMessage;

const FaultCase Faults[] = {
    {"ZeroGapInTheFirstBlock", 600, 200, 590, {0.001, 0}, {Division, Invalid}},
    {"ZeroGapInALaterBlock", 900, 200, 120, {0.001, 0.0015, 0, 0.0011}, {Division, Division, Invalid, Division}},
    {"ZeroGapAtTheLastStep", 300, 200, 1, {0, 0.001, 0.002, 0.001, 0.0005, 0}, {Invalid, Division, Division, Division, Division, Invalid}},
    {"ZeroGapAtTheUpstreamNodeIsNeverStepped", 300, 200, 0, {0, 0.001}, {Clean, Clean}},
    {"OverflowAtTheExitBesideCleanPasses", 700, 1e302, -1, {0.001, 1e300, 0.0009}, {Clean, Overflow, Clean}},
    {"OverflowWhileThePressureGrows", 3000, 1e302, -1, {-0.2, 0.001, -0.1}, {Overflow, Clean, Overflow}},
    {"EveryKindSideBySide", 3000, 1e302, 400, {0, 0.001, 1e300, -0.2, 0.0011}, {Invalid, Division, Overflow, Overflow, Division}},
};

INSTANTIATE_TEST_SUITE_P(Grids, InterleavedFaultTest, ::testing::ValuesIn(Faults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
