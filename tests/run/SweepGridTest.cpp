/*
 * These tests pin down how one option's text becomes the points of a sweep axis and how several
 * axes combine into numbered grid points. SweepAxis::Parse takes the option's name, its text and a
 * number style; the text is a single item, a list or a start:stop:step range, and the axis then
 * hands out each point's text by index. A SweepGrid is built from one axis per input field, plus
 * optional further axes, and turns a point number into one text per axis. Texts are compared
 * exactly, because the digits of a point are part of the result. Ranges and grids that are
 * malformed or too large must end in SweepUsageError.
 */
#include "study/SweepGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "numbertext/NumberText.h"
#include "CaseNames.h"

namespace vantrel {
namespace {

// Reads the axis by index from 0, so a comparison with a list checks the number of points and
// their order as well as the texts.
std::vector<std::string> Texts(const SweepAxis& axis) {
    std::vector<std::string> texts;
    for (std::uint64_t k = 0; k < axis.Size(); ++k) texts.push_back(axis.Text(k));
    return texts;
}

using Strings = std::vector<std::string>;

TEST(SweepAxis, SingleTextsAndListsKeepTheirItemsAsTyped) {
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0.02", test::Dot)), Strings{"0.02"});
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "fast", test::Dot)), Strings{"fast"});  // refused by its run, not here
    // Under the dot style commas and semicolons both separate, and the blank after a comma stays
    // in its item.
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0.02,0.03, 1e-2", test::Dot)), (Strings{"0.02", "0.03", " 1e-2"}));
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0.02;0.03", test::Dot)), (Strings{"0.02", "0.03"}));
    // An empty item between two commas is a point of its own: three points, not two.
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "1,,2", test::Dot)), (Strings{"1", "", "2"}));
}

TEST(SweepAxis, UnderACommaSeparatorOnlySemicolonsSeparate) {
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0,02", test::Comma)), Strings{"0,02"});
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0,02;0,03", test::Comma)), (Strings{"0,02", "0,03"}));
    // Each comma here is a decimal separator, so the colons alone divide the range.
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0,5:1,5:0,5", test::Comma)), (Strings{"0,5", "1,0", "1,5"}));
}

struct RangeCase {
    const char* range;
    Strings texts;  // every point's text, formed in decimal from the typed numbers
};

class SweepRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Every point is start + k * step in decimal, a stop reached within rounding
// the last one; each value is the value of its text.
TEST_P(SweepRangeTest, PointsAreDecimalTexts) {
    const RangeCase& c = GetParam();
    const SweepAxis axis = SweepAxis::Parse("--angle", c.range, test::Dot);
    EXPECT_EQ(Texts(axis), c.texts);
    for (std::uint64_t k = 0; k < axis.Size(); ++k) {
        // The comparison is exact: the value must be the double nearest to the decimal text. For
        // 0:1:0.1 at k = 3 that is 0.3, while 3 * 0.1 in doubles gives 0.30000000000000004.
        EXPECT_EQ(axis.RangeValue(k), static_cast<double>(*ParseNumber(axis.Text(k), test::Dot))) << axis.Text(k);
    }
}

// The number with the most decimal places sets the places of every point: 2.5e-4 has five, so 1e-3
// is written 0.00100. A start equal to the stop gives one point whichever way the step leads. In
// the last case three steps make 0.999999999999, which is 1e-12 short of the stop, so the point
// becomes 1 with twelve places.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SweepRangeTest,
    ::testing::Values(
        RangeCase{"0:1:0.1", {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}},
        RangeCase{"2:3.2:0.3", {"2.0", "2.3", "2.6", "2.9", "3.2"}},
        RangeCase{"0.1:0.5:0.1", {"0.1", "0.2", "0.3", "0.4", "0.5"}},
        RangeCase{"0:1:0.3", {"0.0", "0.3", "0.6", "0.9"}},  // 1 is not reached
        RangeCase{"5:1:-1", {"5", "4", "3", "2", "1"}}, RangeCase{"2:2:1", {"2"}}, RangeCase{"2:2:-1", {"2"}},
        RangeCase{"-1:1:0.5", {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        RangeCase{"1e-3:2e-3:2.5e-4", {"0.00100", "0.00125", "0.00150", "0.00175", "0.00200"}},
        RangeCase{"1e3:3e3:1e3", {"1000", "2000", "3000"}},
        RangeCase{"1e-300:3e-300:1e-300", {"1e-300", "2e-300", "3e-300"}},
        RangeCase{" 30 : 60 : 7.5 ", {"30.0", "37.5", "45.0", "52.5", "60.0"}},
        // A stop reached only within rounding is the last point, as typed.
        RangeCase{"0:1:0.333333333333", {"0.000000000000", "0.333333333333", "0.666666666666", "1.000000000000"}}), [](const auto& info) { return test::CaseName(info.index, info.param.range); });

// However the steps fall against the stop, the first point is the start
// and no point lies beyond the stop: a last step that reaches the stop only
// within rounding ends on the stop itself.
TEST(SweepAxis, ARangeBeginsWithItsStartAndNeverPassesItsStop) {
    // In the first case 2997003 steps of 0.00001001 come to 30.00000003, just past the stop; that
    // step still counts and is placed on 130, which with the start makes 2997004 points. In the
    // third and fourth the range is tiny beside its step, and the single point must stay the start
    // rather than become the stop.
    const struct {
        const char* range;
        std::uint64_t points;
        const char* first;
        const char* last;
    } cases[] = {
        {"100:130:0.00001001", 2997004, "100.00000000", "130.00000000"},
        {"130:100:-0.00001001", 2997004, "130.00000000", "100.00000000"},
        {"1000:1000.000001:1000", 1, "1000.000000", "1000.000000"},
        {"1000.000001:1000:-1000", 1, "1000.000001", "1000.000001"},
        {"0.1000000000000000000000000000001:0.3:0.1", 3, "0.10000000000000001", "0.29999999999999999"},
    };
    for (const auto& c : cases) {
        const SweepAxis axis = SweepAxis::Parse("--speed", c.range, test::Dot);
        // The size must be settled before Size() - 1 is used as an index, since an unsigned zero
        // would wrap around.
        ASSERT_EQ(axis.Size(), c.points) << c.range;
        EXPECT_EQ(axis.Text(0), c.first) << c.range;
        EXPECT_EQ(axis.Text(axis.Size() - 1), c.last) << c.range;
        const std::string range = c.range;
        // Cuts out the middle field, between the first and the last colon.
        const long double stop = *ParseNumber(range.substr(range.find(':') + 1, range.rfind(':') - range.find(':') - 1),
                                              test::Dot);
        // A negative stop would also match ":-", so this test of direction holds only for cases
        // whose stop is not negative.
        const bool ascending = range.find(":-") == std::string::npos;
        const double last = axis.RangeValue(axis.Size() - 1);
        EXPECT_TRUE(ascending ? last <= stop : last >= stop) << c.range << " ends at " << axis.Text(axis.Size() - 1);
    }
}

TEST(SweepAxis, RangeTextsTakeTheSweepsSeparator) {
    EXPECT_EQ(Texts(SweepAxis::Parse("--thickness", "0,1:0,3:0,1", test::Comma)), (Strings{"0,1", "0,2", "0,3"}));
}

TEST(SweepAxis, NumbersBeyondThirtyDigitsFormPointsInBinary) {
    const SweepAxis axis = SweepAxis::Parse("--thickness", "0.1000000000000000000000000000001:0.3:0.1", test::Dot);
    ASSERT_EQ(axis.Size(), 3u);
    // Seventeen significant digits of the double nearest 0.2; points formed in decimal would carry
    // the start's trailing 1 instead.
    EXPECT_EQ(axis.Text(1), "0.20000000000000001");
}

struct BadRange {
    const char* range;
    const char* message;
};

class SweepBadRangeTest : public ::testing::TestWithParam<BadRange> {};

// The whole message is compared, so the option's name and the range as typed must both appear in
// it. An exception of another type is not caught here and fails the test.
TEST_P(SweepBadRangeTest, IsAUsageErrorNamingTheInput) {
    try {
        SweepAxis::Parse("--speed", GetParam().range, test::Dot);
        FAIL() << "accepted " << GetParam().range;
    } catch (const SweepUsageError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// 0:1e7:1 has 10000001 points, one over the limit. A step of 1e-300 asks for about 1e300 points, a
// count no 64-bit integer can hold. 1e400 lies beyond the range of a double and is refused as not
// a number.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SweepBadRangeTest,
    ::testing::Values(
        BadRange{"1:2:0", "--speed: the step of \"1:2:0\" is zero"},
        BadRange{"1:2:-0.5", "--speed: the step of \"1:2:-0.5\" leads away from its stop"},
        BadRange{"2:1:1", "--speed: the step of \"2:1:1\" leads away from its stop"},
        BadRange{"1:2", "--speed: \"1:2\" is not a range start:stop:step of three numbers"},
        BadRange{"1:2:3:4", "--speed: \"1:2:3:4\" is not a range start:stop:step of three numbers"},
        BadRange{"a:2:1", "--speed: \"a:2:1\" is not a range start:stop:step of three numbers"},
        BadRange{"1:1e400:1", "--speed: \"1:1e400:1\" is not a range start:stop:step of three numbers"},
        BadRange{"0:1e7:1", "--speed: \"0:1e7:1\" has more than 10000000 points"},
        BadRange{"0:1:1e-300", "--speed: \"0:1:1e-300\" has more than 10000000 points"}), [](const auto& info) { return test::CaseName(info.index, info.param.range); });

// Takes one text per input field, in field order; a shorter list would leave null pointers for the
// remaining fields.
std::array<SweepAxis, InputFieldCount> Axes(const std::array<const char*, InputFieldCount>& definitions) {
    std::array<SweepAxis, InputFieldCount> axes;
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::Parse("--input", definitions[f], test::Dot);
    return axes;
}

TEST(SweepGrid, FurtherAxesVaryFasterThanTheSix) {
    std::vector<SweepAxis> further;
    further.push_back(SweepAxis::Parse("--free-length", "10:12:2", test::Dot));
    further.push_back(SweepAxis::Parse("--modulus", "70,207", test::Dot));
    const SweepGrid grid(Axes({"4,5", "0.02", "0.1", "60", "1000", "0.005"}), std::move(further));
    ASSERT_EQ(grid.PointCount(), 8u);
    // The last further axis changes at every point, the one before it every two and the first
    // input every four: point 5 = 1*4 + 0*2 + 1 is 5, 10, 207.
    const std::vector<std::array<const char*, 3>> expected = {
        {"4", "10", "70"}, {"4", "10", "207"}, {"4", "12", "70"}, {"4", "12", "207"},
        {"5", "10", "70"}, {"5", "10", "207"}, {"5", "12", "70"}, {"5", "12", "207"}};
    for (std::uint64_t i = 0; i < grid.PointCount(); ++i) {
        EXPECT_EQ(grid.PointTexts(i)[0], expected[i][0]) << i;
        EXPECT_EQ(grid.FurtherTexts(i), (std::vector<std::string>{expected[i][1], expected[i][2]})) << i;
    }
}

TEST(SweepGrid, FurtherAxesCountTowardTheLimit) {
    std::vector<SweepAxis> further;
    further.push_back(SweepAxis::Parse("--free-length", "1:10000:1", test::Dot));
    // 1001 * 10000 = 10010000 points, over the limit although each axis alone is within it.
    EXPECT_THROW(SweepGrid(Axes({"1:1001:1", "0.02", "0.1", "60", "1000", "0.005"}), std::move(further)),
                 SweepUsageError);
}

TEST(SweepGrid, LastInputVariesFastest) {
    const SweepGrid grid(Axes({"4,5", "0.02", "0.1", "30:60:30", "1000", "0.005,0.01"}));
    ASSERT_EQ(grid.PointCount(), 8u);
    const std::vector<std::array<const char*, 3>> expected = {
        {"4", "30", "0.005"}, {"4", "30", "0.01"}, {"4", "60", "0.005"}, {"4", "60", "0.01"},
        {"5", "30", "0.005"}, {"5", "30", "0.01"}, {"5", "60", "0.005"}, {"5", "60", "0.01"}};
    for (std::uint64_t i = 0; i < grid.PointCount(); ++i) {
        const InputTexts t = grid.PointTexts(i);
        EXPECT_EQ(t[0], expected[i][0]);
        // An axis with one item gives the same text at every point.
        EXPECT_EQ(t[1], "0.02");
        EXPECT_EQ(t[3], expected[i][1]);
        EXPECT_EQ(t[5], expected[i][2]);
    }
}

TEST(SweepGrid, RefusesAProductOverTheLimitWithoutOverflowing) {
    // Exactly at the limit: 10^5 * 100 = 10000000 points are accepted. The next grid has 101
    // values on its last axis, so 10100000 points, and is refused.
    EXPECT_NO_THROW(SweepGrid(Axes({"1:10:1", "1:10:1", "1:10:1", "1:10:1", "1:10:1", "1:100:1"})));
    EXPECT_THROW(SweepGrid(Axes({"1:10:1", "1:10:1", "1:10:1", "1:10:1", "1:10:1", "0:100:1"})),
                 SweepUsageError);
    // Each axis alone is allowed; the product of six would overflow 64 bits.
    const char* big = "1:9000000:1";
    // Two of these axes already give 8.1e13 points, over the limit yet within 64 bits; a third
    // would overflow, and a wrapped product could pass for a small one.
    EXPECT_THROW(SweepGrid(Axes({big, big, big, big, big, big})), SweepUsageError);
}

}  // namespace
}  // namespace vantrel
