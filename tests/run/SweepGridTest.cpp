#include "run/SweepGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "numbertext/NumberText.h"

namespace vantrel {
namespace {

std::vector<std::string> Texts(const SweepAxis& axis) {
    std::vector<std::string> texts;
    for (std::uint64_t k = 0; k < axis.Size(); ++k) texts.push_back(axis.Text(k));
    return texts;
}

using Strings = std::vector<std::string>;

TEST(SweepAxis, SingleTextsAndListsKeepTheirItemsAsTyped) {
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0.02", test::Dot)), Strings{"0.02"});
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "fast", test::Dot)), Strings{"fast"});  // refused by its run, not here
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0.02,0.03, 1e-2", test::Dot)), (Strings{"0.02", "0.03", " 1e-2"}));
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0.02;0.03", test::Dot)), (Strings{"0.02", "0.03"}));
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "1,,2", test::Dot)), (Strings{"1", "", "2"}));
}

TEST(SweepAxis, UnderACommaSeparatorOnlySemicolonsSeparate) {
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0,02", test::Comma)), Strings{"0,02"});
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0,02;0,03", test::Comma)), (Strings{"0,02", "0,03"}));
    EXPECT_EQ(Texts(SweepAxis::Parse("--gap", "0,5:1,5:0,5", test::Comma)), (Strings{"0,5", "1", "1,5"}));
}

struct RangeCase {
    const char* range;
    std::uint64_t count;
    double last;
};

class SweepRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Every point is start + k * step at working precision, stored as a
// double, except a stop reached within rounding, which is the last point;
// each text reads back to its value.
TEST_P(SweepRangeTest, PointsTextsAndStop) {
    const RangeCase& c = GetParam();
    const SweepAxis axis = SweepAxis::Parse("--angle", c.range, test::Dot);
    ASSERT_EQ(axis.Size(), c.count);
    const std::string definition = c.range;
    const long double start = *ParseNumber(definition.substr(0, definition.find(':')), test::Dot);
    const long double step = *ParseNumber(definition.substr(definition.rfind(':') + 1), test::Dot);
    for (std::uint64_t k = 0; k < axis.Size(); ++k) {
        const double value = axis.RangeValue(k);
        if (k + 1 < axis.Size()) {
            EXPECT_EQ(value, static_cast<double>(start + k * step)) << k;
        }
        EXPECT_EQ(std::strtod(axis.Text(k).c_str(), nullptr), value) << axis.Text(k);
        EXPECT_EQ(static_cast<double>(*ParseNumber(axis.Text(k), test::Dot)), value) << axis.Text(k);
    }
    EXPECT_EQ(axis.RangeValue(axis.Size() - 1), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SweepRangeTest,
    ::testing::Values(RangeCase{"0:1:0.1", 11, 1.0},            // 10 tenths reach 1 within rounding
                      RangeCase{"0.1:0.5:0.1", 5, 0.5},
                      RangeCase{"0:1:0.3", 4, static_cast<double>(3 * 0.3L)},  // 1 is not reached
                      RangeCase{"5:1:-1", 5, 1.0},
                      RangeCase{"2:2:1", 1, 2.0},
                      RangeCase{"2:2:-1", 1, 2.0},
                      RangeCase{"1:60:0.5", 119, 60.0},
                      RangeCase{"1e-3:2e-3:1e-4", 11, 2e-3},
                      RangeCase{" 30 : 60 : 7.5 ", 5, 60.0}));

TEST(SweepAxis, RangeTextsHaveSeventeenDigitsAndTheSweepsSeparator) {
    const SweepAxis axis = SweepAxis::Parse("--thickness", "0.1:0.3:0.1", test::Dot);
    EXPECT_EQ(Texts(axis), (Strings{"0.10000000000000001", "0.20000000000000001", "0.29999999999999999"}));
    EXPECT_EQ(SweepAxis::Parse("--thickness", "0,1:0,3:0,1", test::Comma).Text(0), "0,10000000000000001");
}

struct BadRange {
    const char* range;
    const char* message;
};

class SweepBadRangeTest : public ::testing::TestWithParam<BadRange> {};

TEST_P(SweepBadRangeTest, IsAUsageErrorNamingTheInput) {
    try {
        SweepAxis::Parse("--speed", GetParam().range, test::Dot);
        FAIL() << "accepted " << GetParam().range;
    } catch (const SweepUsageError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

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
        BadRange{"0:1:1e-300", "--speed: \"0:1:1e-300\" has more than 10000000 points"}));

std::array<SweepAxis, InputFieldCount> Axes(const std::array<const char*, InputFieldCount>& definitions) {
    std::array<SweepAxis, InputFieldCount> axes;
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::Parse("--input", definitions[f], test::Dot);
    return axes;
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
        EXPECT_EQ(t[1], "0.02");
        EXPECT_EQ(t[3], expected[i][1]);
        EXPECT_EQ(t[5], expected[i][2]);
    }
}

TEST(SweepGrid, RefusesAProductOverTheLimitWithoutOverflowing) {
    EXPECT_NO_THROW(SweepGrid(Axes({"1:10:1", "1:10:1", "1:10:1", "1:10:1", "1:10:1", "1:100:1"})));
    EXPECT_THROW(SweepGrid(Axes({"1:10:1", "1:10:1", "1:10:1", "1:10:1", "1:10:1", "0:100:1"})),
                 SweepUsageError);
    // Each axis alone is allowed; the product of six would overflow 64 bits.
    const char* big = "1:9000000:1";
    EXPECT_THROW(SweepGrid(Axes({big, big, big, big, big, big})), SweepUsageError);
}

}  // namespace
}  // namespace vantrel
