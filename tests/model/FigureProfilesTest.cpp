// ComputeProfilesForFigures, which a sweep's rows use, leaves the node
// profiles unformed only when no fault can come from them: its Pmax, xPmax
// and fault are those of ComputeProfiles on every state, the faulting ones
// included.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "DefaultRun.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"

namespace vantrel {
namespace {

std::string Outcome(RunState& state, const std::function<void(RunState&)>& profiles) {
    try {
        FloatEnvironmentScope environment;
        profiles(state);
        return "";
    } catch (const RunError& e) {
        return e.what();
    }
}

// Both forms from the same state: the same outcome, Pmax and xPmax.
void ExpectSameFigures(const RunState& solved, const char* what) {
    auto whole = std::make_unique<RunState>(solved);
    auto figures = std::make_unique<RunState>(solved);
    const std::string wholeOutcome = Outcome(*whole, [](RunState& s) { ComputeProfiles(s, test::OneThread()); });
    const std::string figuresOutcome =
        Outcome(*figures, [](RunState& s) { ComputeProfilesForFigures(s, test::OneThread()); });
    EXPECT_EQ(figuresOutcome, wholeOutcome) << what;
    EXPECT_EQ(std::memcmp(&figures->Results, &whole->Results, sizeof(RunResults)), 0) << what;
}

struct HandMade {
    const char* name;
    double firstP;     // P[0]; the other pressures are `otherP`, P[N] = 0
    double otherP;
    double zeroGapAt;  // node with a zero gap, or -1
    double U;
    const char* message;
};

// Pressures and gaps that make the profiles fault, or come near it.
const HandMade Cases[] = {
    {"ZeroMaximumNegativeFirst", -2, -1, -1, 200, DivisionByZeroMessage},
    {"ZeroMaximumZeroFirst", 0, -1, -1, 200, InvalidOperationMessage},
    {"ZeroGap", 5, -1, 120, 200, DivisionByZeroMessage},
    {"RatioOverflows", 1e-300, -1e300, -1, 200, OverflowMessage},
    {"RatioNearTheTopOfTheRange", 1e-10, -1e290, -1, 200, ""},
    {"VelocityOverflows", 5, -1, -1, 1e308, OverflowMessage},
    {"LargeSpeed", 5, -1, -1, 1e290, ""},
    {"Clean", 5, -1, -1, 200, ""},
};

class FigureProfilesTest : public ::testing::TestWithParam<HandMade> {};

TEST_P(FigureProfilesTest, SameFiguresAndFaultAsTheWholeProfiles) {
    const HandMade& c = GetParam();
    RunParameters p = test::DefaultParameters();
    p.U = c.U;
    auto state = test::NewRunState(p);
    const int N = 300;
    state->Nodes.N = N;
    state->Results.Hp = 0.001;
    for (int i = 0; i <= N; ++i) {
        state->Nodes.P[i] = i == 0 ? c.firstP : c.otherP;
        state->Nodes.H[i] = i == c.zeroGapAt ? 0.0 : 0.002 + 0.001 * (N - i);
    }
    state->Nodes.P[N] = 0;
    ExpectSameFigures(*state, c.name);
    auto whole = std::make_unique<RunState>(*state);
    EXPECT_EQ(Outcome(*whole, [](RunState& s) { ComputeProfiles(s, test::OneThread()); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(States, FigureProfilesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FigureProfiles, SolvedRunsHaveTheFiguresOfTheirWholeProfiles) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 300; ++n) {
        RunParameters p;
        p.L = 0.002 + unit(random) * 0.8;
        p.H0 = 0.0005 + unit(random) * 0.01;
        p.ht = n % 7 == 0 ? 1 : unit(random) * 0.05;  // some beads wholly on the land
        p.theta = 1 + unit(random) * 88;
        p.U = unit(random) * 2000;
        p.mu = unit(random) * 2;
        auto state = test::NewRunState(p);
        if (!Outcome(*state, [](RunState& s) { SolvePressure(s, test::OneThread()); }).empty()) continue;
        ExpectSameFigures(*state, "generated");
    }
}

}  // namespace
}  // namespace vantrel
