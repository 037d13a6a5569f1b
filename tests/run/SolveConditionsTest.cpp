/*
 * Holds SolveConditions to the full calculation run: the same texts must give the same bits when
 * solved and the same message when not. The first test takes its expectations from a run through
 * RecordingHost, so the table of cases carries no results of its own. The second sends one state
 * through the whole table and compares it with a new state for each case. Both rely on
 * ExpectSameSolution, which reads only the nodes that the solved grid uses.
 */
#include "run/SolveConditions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "DefaultRun.h"
#include "Styles.h"
#include "FloatEnvironment.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "run/CalculationRun.h"

namespace vantrel {
namespace {

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters and digits.
struct TextsCase {
    const char* name;
    int unit;  // 0: mm
    InputTexts texts;
};

// The reuse test carries one state down this table, so the order of the rows decides what each
// case inherits. The first two rows are the same conditions in different units: 5.0 mm is 0.5 cm,
// and a speed of 2000.0 becomes 200.
const TextsCase Cases[] = {
    {"DefaultMillimetre", 0, {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"}},
    {"DefaultCentimetre", 1, {"0.5", "0.002", "0.01", "60.0", "200", "0.005"}},
    {"WidthOffTheGrid", 1, {"0.2506", "0.002", "0.01", "45", "150", "0.01"}},
    {"NoLand", 0, {"12.5", "0.03", "0", "30", "1500", "0.2"}},
    {"WholeBeadOnTheLand", 0, {"1", "0.02", "0.3", "15", "2000", "0.005"}},
    {"NotANumber", 0, {"5.0", "0.02", "0.1", "60.0", "fast", "0.005"}},
    {"RightAngle", 0, {"5.0", "0.02", "0.1", "90", "2000.0", "0.005"}},
    {"ZeroAngle", 0, {"5.0", "0.02", "0.1", "0", "2000.0", "0.005"}},
    {"ZeroViscosity", 1, {"0.5", "0.002", "0.01", "60.0", "200", "0"}},
    {"HugeSpeed", 0, {"5.0", "0.02", "0.1", "60.0", "1e309", "0.005"}},
};

// Stricter than == on doubles: 0.0 and -0.0 differ here, while two NaNs with the same bits count
// as equal.
bool SameBits(const double* a, const double* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(double)) == 0;
}

// Everything a run leaves for the report, compared bit for bit.
void ExpectSameSolution(const RunState& a, const RunState& b) {
    // A mismatch leaves this function at once, because the count below is taken from one state and
    // would not fit the other. The calling test still goes on.
    ASSERT_EQ(a.Nodes.N, b.Nodes.N);
    // N is the index of the last node, so N = 50 means 51 values. Entries beyond it are left out,
    // since a reused state may still hold those of a larger grid.
    const std::size_t nodes = static_cast<std::size_t>(a.Nodes.N) + 1;
    EXPECT_TRUE(SameBits(a.Nodes.x, b.Nodes.x, nodes));
    EXPECT_TRUE(SameBits(a.Nodes.H, b.Nodes.H, nodes));
    EXPECT_TRUE(SameBits(a.Nodes.P, b.Nodes.P, nodes));
    EXPECT_TRUE(SameBits(a.Nodes.dPdx, b.Nodes.dPdx, nodes));
    EXPECT_TRUE(SameBits(a.Nodes.PRatio, b.Nodes.PRatio, nodes));
    // The rows of V lie one after another, so a single comparison from the first element covers
    // every velocity of the nodes in use.
    EXPECT_TRUE(SameBits(&a.Nodes.V[0][0], &b.Nodes.V[0][0], nodes * VelocityPoints));
    const double ra[] = {a.Results.Q, a.Results.Hp, a.Results.HpRatio, a.Results.Pmax, a.Results.xPmax};
    const double rb[] = {b.Results.Q, b.Results.Hp, b.Results.HpRatio, b.Results.Pmax, b.Results.xPmax};
    EXPECT_TRUE(SameBits(ra, rb, 5));
}

class SolveConditionsTest : public ::testing::TestWithParam<TextsCase> {};

TEST_P(SolveConditionsTest, ComputesWhatTheRunOfTheSameTextsComputes) {
    const TextsCase& c = GetParam();
    test::TempFolder folder;
    test::RecordingHost host;
    host.unit = c.unit;
    host.texts = c.texts;
    auto runState = std::make_unique<RunState>();
    const RunOutcome run = host.Run(*runState);

    auto state = std::make_unique<RunState>();
    // Read after the reference run, so that only what SolveConditions itself changes, such as a
    // flag left raised, can make the later comparison fail.
    const auto before = test::FloatEnvironment::Current();
    const ConditionsOutcome solved =
        SolveConditions(*state, c.unit == 0 ? UnitMode::Millimetre : UnitMode::Centimetre, c.texts, test::Dot, test::OneThread());
    EXPECT_EQ(test::FloatEnvironment::Current(), before);

    // The way the run ended selects what is expected of SolveConditions.
    switch (run.status) {
        case RunStatus::Completed:
            ASSERT_EQ(solved.status, ConditionsStatus::Solved) << solved.message;
            EXPECT_EQ(solved.message, "");
            ExpectSameSolution(*runState, *state);
            break;
        case RunStatus::InputRefused:
            EXPECT_EQ(solved.status, ConditionsStatus::InputRefused);
            EXPECT_EQ(solved.message, "Input data is not proper, try again!");
            break;
        case RunStatus::Failed:
            EXPECT_EQ(solved.status, ConditionsStatus::Failed);
            EXPECT_EQ(solved.message, run.errorMessage);
            break;
        // Without a report the run gives no result to compare with, so this ending is a failure of
        // the test's setup.
        case RunStatus::FileNotCreated:
            FAIL() << "the report must be writable here";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SolveConditionsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sweep worker keeps one state for all its points: what an earlier point
// left (a larger grid, a fault half-way) must not reach the next one.
TEST(SolveConditions, ReusedStateGivesWhatAFreshStateGives) {
    auto reused = std::make_unique<RunState>();
    for (const TextsCase& c : Cases) {
        const UnitMode unit = c.unit == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;
        auto fresh = std::make_unique<RunState>();
        const ConditionsOutcome a = SolveConditions(*reused, unit, c.texts, test::Dot, test::OneThread());
        const ConditionsOutcome b = SolveConditions(*fresh, unit, c.texts, test::Dot, test::OneThread());
        EXPECT_EQ(a.status, b.status) << c.name;
        EXPECT_EQ(a.message, b.message) << c.name;
        // Only a solved case has a complete solution to compare; after a refusal or a fault,
        // status and message are the whole result.
        if (a.status == ConditionsStatus::Solved) ExpectSameSolution(*reused, *fresh);
    }
}

}  // namespace
}  // namespace vantrel
