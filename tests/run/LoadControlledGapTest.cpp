/*
 * Checks the search for the minimum gap at which the blade carries a given load. One group of
 * cases finds a gap and feeds its text through an ordinary solve, which must reproduce the
 * search's figures; the other asks for loads or inputs that have no answer and checks which status
 * says so. The gap's own text is left empty throughout, since the search supplies it.
 */
#include "study/LoadControlledGap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DefaultRun.h"
#include "Styles.h"
#include "model/BladeLoad.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

struct FoundCase {
    const char* name;
    UnitMode unit;
    NumberStyle style;
    InputTexts texts;  // the gap's text is ignored
    double load;       // N/m
};

class LoadControlledGapTest : public ::testing::TestWithParam<FoundCase> {};

// The found gap's text, typed as the gap of an ordinary run, gives back the
// load: to the last bit of the search's own last run, and within the
// tolerance of the load asked for.
TEST_P(LoadControlledGapTest, FoundGapRunAgainGivesBackTheLoad) {
    const FoundCase& c = GetParam();
    GapForLoadRequest request;
    request.unit = c.unit;
    request.texts = c.texts;
    request.load = c.load;
    request.style = c.style;
    const GapForLoadOutcome found = FindGapForLoad(request);
    ASSERT_EQ(found.status, GapForLoadStatus::Found) << found.message;
    EXPECT_TRUE(found.withinTolerance);
    // The tolerance is relative: the allowed difference grows with the load asked for.
    EXPECT_NEAR(found.figures.Load, c.load, LoadRelativeTolerance * c.load);
    // Strict comparisons: a gap at either end of the searched range does not pass.
    EXPECT_GT(found.gap, found.smallestGap);
    EXPECT_LT(found.gap, found.largestGap);
    EXPECT_LT(found.runs, 40);

    InputTexts typed = c.texts;
    // Only the gap's entry changes, so the comparison below also shows that the search hands back
    // the other five texts as they came.
    typed[static_cast<int>(InputField::MinimumGap)] = found.gapText;
    EXPECT_EQ(found.texts, typed);
    auto state = std::make_unique<RunState>();
    ASSERT_EQ(SolveConditions(*state, c.unit, typed, c.style, test::OneThread()).status, ConditionsStatus::Solved);
    // Exact equality can hold because the search's figures belong to the gap as its text reads,
    // not to a more precise number behind it. Rounding the gap after the last run would break
    // this.
    EXPECT_EQ(BladeLoad(state->Nodes), found.figures.Load);
    EXPECT_EQ(FiguresOf(*state).Hp, found.figures.Hp);
}

// The first two cases differ only in the load, 0.3 against 0.01 N/m, and so search the same blade
// in two places. The comma case needs its style both in the request and in the run again, or its
// texts would not read as numbers.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoadControlledGapTest,
    ::testing::Values(
        FoundCase{"DefaultMillimetre", UnitMode::Millimetre, test::Dot,
                  {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 0.3},
        FoundCase{"LightLoadWideGap", UnitMode::Millimetre, test::Dot,
                  {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 0.01},
        FoundCase{"CentimetreNoLand", UnitMode::Centimetre, test::Dot, {"1.2", "", "0", "30", "150", "0.2"}, 5},
        FoundCase{"CommaSeparator", UnitMode::Millimetre, test::Comma, {"5,0", "", "0,1", "45", "1500", "0,01"}, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

struct NotFoundCase {
    const char* name;
    InputTexts texts;
    double load;
    GapForLoadStatus status;
};

class LoadControlledGapRefusalTest : public ::testing::TestWithParam<NotFoundCase> {};

TEST_P(LoadControlledGapRefusalTest, SaysWhyNoGapIsFound) {
    const NotFoundCase& c = GetParam();
    GapForLoadRequest request;
    request.texts = c.texts;
    request.load = c.load;
    const GapForLoadOutcome found = FindGapForLoad(request);
    EXPECT_EQ(found.status, c.status);
    // Both ends are the same for the three cases that get here, as they share their texts; 5.0 is
    // also their bead width.
    if (c.status == GapForLoadStatus::NotCarried) {
        // The loads the range's ends carry, the heavier at the narrower gap.
        EXPECT_EQ(found.smallestGap, 0.0001);
        EXPECT_EQ(found.largestGap, 5.0);
        EXPECT_GT(found.loadAtSmallestGap, found.loadAtLargestGap);
        // A load of 2 lies above the range and 1e-4 below it. The load of 0 passes only if the
        // widest gap still carries more than nothing.
        EXPECT_TRUE(c.load > found.loadAtSmallestGap || c.load < found.loadAtLargestGap);
    } else {
        EXPECT_FALSE(found.message.empty());
    }
}

// A viscosity of 0 reads as a valid number, so it ends as Failed, while an angle that is no number
// ends as InputRefused.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LoadControlledGapRefusalTest,
    ::testing::Values(
        // The default blade carries at most 0.85 N/m, even at 0.1 micrometre.
        NotFoundCase{"TooHeavy", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 2, GapForLoadStatus::NotCarried},
        NotFoundCase{"TooLight", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 1e-4, GapForLoadStatus::NotCarried},
        NotFoundCase{"Zero", {"5.0", "", "0.1", "60.0", "2000.0", "0.005"}, 0, GapForLoadStatus::NotCarried},
        NotFoundCase{"AngleNotANumber", {"5.0", "", "0.1", "steep", "2000.0", "0.005"}, 0.3,
                     GapForLoadStatus::InputRefused},
        NotFoundCase{"ZeroViscosity", {"5.0", "", "0.1", "60.0", "2000.0", "0"}, 0.3, GapForLoadStatus::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
