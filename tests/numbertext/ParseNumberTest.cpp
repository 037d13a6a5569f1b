/*
 * Checks which texts ParseNumber accepts and the long double it gives for them. One table pairs
 * texts with exact values, another lists texts that must give an empty optional, and single tests
 * cover the ends of the range, the reading of the exponent and the rounding of long mantissas.
 * Expected values are L literals, since a double literal such as 0.1 would already be rounded
 * differently.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "Styles.h"
#include "numbertext/NumberText.h"
#include "CaseNames.h"

namespace vantrel {
namespace {

using test::Comma;
using test::Dot;

struct ReadCase {
    const char* text;
    long double value;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseNumberReadsTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ParseNumberReadsTest, GivesTheValue) {
    const std::optional<long double> value = ParseNumber(GetParam().text, Dot);
    // Must be fatal: the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().value);
    // -0.0 == 0.0 holds, so the comparison above cannot see a lost minus in rows such as "-0" and
    // "-.0e3".
    EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().value));
}

// Divisions by an exact power of ten give the extended value nearest to the
// decimal, which is what the L literals hold.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberReadsTest, ::testing::Values(
    ReadCase{"  5.0  ", 5.0L},
    ReadCase{"+5", 5.0L},
    ReadCase{"5.", 5.0L},
    ReadCase{".5", 0.5L},
    ReadCase{".", 0.0L},
    ReadCase{".e7", 0.0L},
    ReadCase{"2E3", 2000.0L},
    ReadCase{"2e+3", 2000.0L},
    ReadCase{"2000e0", 2000.0L},
    ReadCase{"1e", 1.0L},
    ReadCase{"1e+", 1.0L},
    ReadCase{"1e-", 1.0L},
    ReadCase{"1e-2", 0.01L},
    ReadCase{"0.1", 0.1L},
    ReadCase{"0.02", 0.02L},
    ReadCase{"0.005", 0.005L},
    ReadCase{"60.0", 60.0L},
    ReadCase{"-2.5", -2.5L},
    ReadCase{"-0", -0.0L},
    ReadCase{"-.0e3", -0.0L},
    ReadCase{"0e4999", 0.0L},
    ReadCase{"-0e-4999", -0.0L},
    ReadCase{"0000000000000000000000000000001", 1.0L},
    ReadCase{"1e0000000000000005", 1e5L},
    ReadCase{"1e499", 1e499L},
    ReadCase{"1e400", 1e400L},
    ReadCase{"1e4932", 1e4932L},
    ReadCase{"123456789012345678", 123456789012345678.0L},
    ReadCase{"1.5e-3", 0.0015L}), [](const auto& info) { return test::CaseName(info.index, info.param.text); });

// The parameter is a std::string so that "5\0" keeps its length of 2; as a C string it would end
// at the 5 and be accepted.
class ParseNumberRefusesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ParseNumberRefusesTest, Fails) { EXPECT_FALSE(ParseNumber(GetParam(), Dot).has_value()); }

// Spaces may surround a number, but tabs, newlines and inner spaces are refused. A mantissa needs
// a digit or a separator: "e5" fails although ".e7" reads as zero. The last rows fail by their
// size or by the length of their exponent.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberRefusesTest, ::testing::Values(
    "", " ", "-", "+", "e5", "E", "5,0", "1 000", "5.0.0", "0x10",
    "\xEF\xBC\x95",  // full-width digit five
    "\t5", "5\t", "5\n", std::string("5\0", 2), "--5", "+-5", "5-", "1e+-5",
    "1e5e5", "1.5E3.0", "five", "5 .0", "1e 5",
    "1e5000", "1e-5000", "1e4999", "2e4932", "-2e4932"), [](const auto& info) { return test::CaseName(info.index, info.param); });

TEST(ParseNumberTest, ValueBeyondTheDoubleRangeStaysInExtended) {
    const std::optional<long double> big = ParseNumber("1e400", Dot);
    ASSERT_TRUE(big.has_value());
    EXPECT_GT(*big, static_cast<long double>(DBL_MAX));

    const std::optional<long double> small = ParseNumber("1e-400", Dot);
    ASSERT_TRUE(small.has_value());
    EXPECT_GT(*small, 0.0L);
    // Doubles just below 1 are about 1.1e-16 apart, so this tolerance demands a quotient that
    // rounds to exactly 1.0.
    EXPECT_NEAR(static_cast<double>(*small / 1e-400L), 1.0, 1e-18);
    EXPECT_EQ(static_cast<double>(*small), 0.0);
}

TEST(ParseNumberTest, FractionBeyondTheLargestPowerStillReadsAsATinyValue) {
    // 4941 fraction digits: the divisor 10^4941 itself is beyond the range.
    const std::string text = "0." + std::string(4940, '0') + "1";
    const std::optional<long double> value = ParseNumber(text, Dot);
    ASSERT_TRUE(value.has_value());
    EXPECT_GT(*value, 0.0L);
    // 1e-4941 is subnormal, with steps of about 3.6e-4951, so its relative precision is only some
    // 4e-10. The tolerance is therefore much wider than for 1e-400.
    EXPECT_NEAR(static_cast<double>(*value / 1e-4941L), 1.0, 1e-8);
}

// No exponent is involved: the digits alone come to nearly 10^5000, above the largest extended
// value of about 1.19 x 10^4932.
TEST(ParseNumberTest, MantissaBeyondTheExtendedRangeFails) {
    EXPECT_FALSE(ParseNumber(std::string(5000, '9'), Dot).has_value());
}

// In "1e5000" the reader has 500 after three digits and stops, and the zero left over makes the
// text invalid. Leading zeros do not use up the limit, as "1e0000000000000005" in the table shows.
TEST(ParseNumberTest, ExponentTakesDigitsUntilItReachesFiveHundred) {
    // 499 takes another digit; 500 and above take none.
    EXPECT_TRUE(ParseNumber("1e-4999", Dot).has_value());
    EXPECT_TRUE(ParseNumber("1e500", Dot).has_value());
    EXPECT_FALSE(ParseNumber("1e5000", Dot).has_value());
    EXPECT_FALSE(ParseNumber("1e-50000", Dot).has_value());
    EXPECT_EQ(ParseNumber("1e-499", Dot), 1.0L / 1e499L);
}

TEST(ParseNumberTest, AccumulatesAllMantissaDigitsBeforeScaling) {
    // The integer 3 is divided once by 10: the nearest extended value to 0.3.
    EXPECT_EQ(ParseNumber("0.3", Dot), 0.3L);
    // Twenty digits are more than the significand holds; each step
    // value x 10 + digit is rounded, and then one division follows.
    long double expected = 0.0L;
    for (char c : std::string("12345678901234567890")) {
        expected = expected * 10.0L + static_cast<long double>(c - '0');
    }
    // Ten fraction digits make one division by 10^10, a power that is held exactly. Dividing once
    // per digit would round ten times and could end on a neighbouring value.
    expected = expected / 1e10L;
    EXPECT_EQ(ParseNumber("1234567890.1234567890", Dot), expected);
}

// The separator is exclusive: under the comma style a full stop is refused, also as a thousands
// mark in "1.000,5".
TEST(ParseNumberTest, UsesTheStylesSeparator) {
    EXPECT_EQ(ParseNumber("5,0", Comma), 5.0L);
    EXPECT_EQ(ParseNumber(" ,5 ", Comma), 0.5L);
    EXPECT_EQ(ParseNumber("1,5e1", Comma), 15.0L);
    EXPECT_EQ(ParseNumber(",", Comma), 0.0L);
    EXPECT_FALSE(ParseNumber("5.0", Comma).has_value());
    EXPECT_FALSE(ParseNumber("1.000,5", Comma).has_value());
}

}  // namespace
}  // namespace vantrel
