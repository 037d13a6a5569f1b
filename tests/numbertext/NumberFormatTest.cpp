/*
 * Pins the exact text that number formatting produces and the decimal digits behind it. Tables of
 * value, settings and expected text feed the parameterised tests, and ByText names each row from
 * its index and text. Separate tests look at the digit string, exponent and sign from
 * ToDecimalDigits, so a wrong text can be traced to its rounding or to its layout. Rows such as
 * 1E+600 and 1E-400 need a long double with the 80-bit extended range.
 */
#include "numbertext/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Styles.h"
#include "CaseNames.h"

namespace vantrel {
namespace {

using test::Comma;
using test::Dot;

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

// Each row is named by the text it expects.
const auto ByText = [](const auto& info) { return test::CaseName(info.index, info.param.text); };

// Precision and digits change their meaning with the form, so a row cannot be moved to another
// form without working out its text again.
struct FormatCase {
    long double value;
    NumberForm form;
    // Significant digits kept before the text is laid out: in the fixed form 12345.6789 with
    // precision 7 becomes 12345.68, and 4 decimals then pad it to 12345.6800. It also bounds the
    // integer part: with precision 6, 999999.4 stays fixed, but 999999.6 rounds to 1000000 and
    // turns into 1E06.
    int precision;
    // Decimals in the fixed form, but the least number of exponent digits in the other two. A
    // fixed value too large for its precision uses it in the second sense: 1234567 with precision
    // 6 and digits 3 gives 1.23457E006.
    int digits;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. The value is narrowed to double for display, so the 1E+600 row prints as inf.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << "FormatNumber(" << static_cast<double>(c.value) << ", "
        << static_cast<int>(c.form) << ", " << c.precision << ", " << c.digits
        << ") == \"" << c.text << "\"";
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesExactText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.form, c.precision, c.digits, Dot), c.text);
}

// Each value is the double nearest to the decimal written.
INSTANTIATE_TEST_SUITE_P(Fixed, FormatNumberTest, ::testing::Values(
    FormatCase{0.005, NumberForm::Fixed, 7, 2, "0.01"},
    FormatCase{0.125, NumberForm::Fixed, 7, 2, "0.13"},
    FormatCase{-0.125, NumberForm::Fixed, 7, 2, "-0.13"},
    FormatCase{2.675, NumberForm::Fixed, 7, 2, "2.67"},
    FormatCase{-0.004, NumberForm::Fixed, 7, 2, "0.00"},
    FormatCase{0.0004, NumberForm::Fixed, 7, 2, "0.00"},
    FormatCase{0.5, NumberForm::Fixed, 7, 2, "0.50"},
    FormatCase{60.0, NumberForm::Fixed, 5, 1, "60.0"},
    FormatCase{12345.6789, NumberForm::Fixed, 7, 4, "12345.6800"},
    FormatCase{12.3456, NumberForm::Fixed, 4, 3, "12.350"},
    FormatCase{12.0, NumberForm::Fixed, 5, 0, "12"},
    FormatCase{999999.4, NumberForm::Fixed, 6, 2, "999999.00"},
    FormatCase{999999.6, NumberForm::Fixed, 6, 2, "1E06"},
    FormatCase{1234567.0, NumberForm::Fixed, 6, 3, "1.23457E006"},
    FormatCase{1234567.0, NumberForm::Fixed, 8, 6, "1234567.000000"},
    FormatCase{12345678.9, NumberForm::Fixed, 7, 1, "1.234568E7"},
    FormatCase{0.0, NumberForm::Fixed, 7, 2, "0.00"},
    FormatCase{-0.0, NumberForm::Fixed, 7, 2, "0.00"},
    FormatCase{0.01, NumberForm::Fixed, 7, 4, "0.0100"},
    FormatCase{0.000123456, NumberForm::Fixed, 3, 6, "0.000123"},
    FormatCase{-0.5, NumberForm::Fixed, 7, 0, "-1"},
    FormatCase{0.4, NumberForm::Fixed, 7, 0, "0"},
    // Precision outside 2..18 counts as the nearest bound.
    FormatCase{123.456, NumberForm::Fixed, 0, 2, "1.2E02"},
    FormatCase{12.345, NumberForm::Fixed, 1, 2, "12.00"},
    FormatCase{0.1, NumberForm::Fixed, 40, 20, "0.100000000000000006"}), ByText);

// The exponent has a sign and at least the requested digits, and grows when it needs more: 1e-100
// with 2 gives E-100. Requests of 5 and -1 give the same text as 0 would, a bare E+2, while 4
// still pads to E+0002. Trailing zeros of the mantissa stay, unlike in the general form.
INSTANTIATE_TEST_SUITE_P(Exponent, FormatNumberTest, ::testing::Values(
    FormatCase{12345.678, NumberForm::Exponent, 3, 2, "1.23E+04"},
    FormatCase{-0.000123456, NumberForm::Exponent, 3, 2, "-1.23E-04"},
    FormatCase{0.0, NumberForm::Exponent, 3, 2, "0.00E+00"},
    FormatCase{-0.0, NumberForm::Exponent, 3, 2, "0.00E+00"},
    FormatCase{9.996, NumberForm::Exponent, 3, 2, "1.00E+01"},
    FormatCase{1e-100, NumberForm::Exponent, 3, 2, "1.00E-100"},
    FormatCase{1.5, NumberForm::Exponent, 3, 0, "1.50E+0"},
    FormatCase{123.0, NumberForm::Exponent, 4, 5, "1.230E+2"},
    FormatCase{123.0, NumberForm::Exponent, 4, -1, "1.230E+2"},
    FormatCase{123.0, NumberForm::Exponent, 4, 4, "1.230E+0002"},
    FormatCase{1e300L * 1e300L, NumberForm::Exponent, 3, 2, "1.00E+600"},
    FormatCase{1.18973149535723176502e+4932L, NumberForm::Exponent, 18, 0,
               "1.18973149535723177E+4932"}), ByText);

// The choice between plain and exponent notation is made after rounding: 9999.5 with 4 digits
// becomes 10000, which has five integer digits, so it is written 1E4, while 1234 stays plain. On
// the small side 0.000123 is still plain and 0.0000123 is not. A positive exponent gets no plus
// sign here.
INSTANTIATE_TEST_SUITE_P(General, FormatNumberTest, ::testing::Values(
    FormatCase{1e15, NumberForm::General, 15, 3, "1E015"},
    FormatCase{0.000123, NumberForm::General, 15, 2, "0.000123"},
    FormatCase{0.0000123, NumberForm::General, 15, 2, "1.23E-05"},
    FormatCase{123456.0, NumberForm::General, 4, 0, "1.235E5"},
    FormatCase{1234.0, NumberForm::General, 4, 0, "1234"},
    FormatCase{9999.5, NumberForm::General, 4, 0, "1E4"}), ByText);

// Precision and digits have no effect on these words. Infinity keeps its sign, NaN loses it.
INSTANTIATE_TEST_SUITE_P(InfinityAndNaN, FormatNumberTest, ::testing::Values(
    FormatCase{Inf, NumberForm::General, 15, 0, "INF"},
    FormatCase{-Inf, NumberForm::Exponent, 3, 2, "-INF"},
    FormatCase{-Inf, NumberForm::Fixed, 7, 2, "-INF"},
    FormatCase{NaN, NumberForm::General, 15, 0, "NAN"},
    FormatCase{-NaN, NumberForm::Exponent, 3, 2, "NAN"},
    FormatCase{NaN, NumberForm::Fixed, 7, 2, "NAN"}), ByText);

struct TextCase {
    long double value;
    const char* text;
};

class NumberToTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, WritesFifteenDigitGeneralForm) {
    EXPECT_EQ(NumberToText(GetParam().value, Dot), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberToTextTest, ::testing::Values(
    TextCase{0.0, "0"},
    TextCase{-0.0, "0"},
    TextCase{0.5, "0.5"},
    TextCase{0.0001, "0.0001"},
    TextCase{0.00001, "1E-5"},
    TextCase{123456789012345.0, "123456789012345"},
    TextCase{1e15, "1E15"},
    TextCase{999999999999999.5, "1E15"},
    TextCase{1234567890123456.0, "1.23456789012346E15"},
    TextCase{-2.5, "-2.5"},
    TextCase{1.0 / 3.0, "0.333333333333333"},
    TextCase{200.0, "200"},
    TextCase{0.02L * 0.1L, "0.002"},
    TextCase{2000.0L * 0.1L, "200"},
    TextCase{5.0L * 0.1L, "0.5"},
    TextCase{1e-400L, "1E-400"},
    TextCase{-1e4000L, "-1E4000"}), ByText);

struct FixedRightCase {
    // Serves as the precision of the fixed text as well as the field width. It is a minimum:
    // 2000.0 takes six characters in a field of 5 and is not cut.
    int width;
    int digits;
    double value;
    const char* text;
};

class FormatFixedRightTest : public ::testing::TestWithParam<FixedRightCase> {};

TEST_P(FormatFixedRightTest, PadsOnTheLeftOnly) {
    const FixedRightCase& c = GetParam();
    // The casts wrap modulo 256, so a row's width and digits must lie in 0..255 to test what they
    // say.
    EXPECT_EQ(FormatFixedRight(static_cast<std::uint8_t>(c.width),
                               static_cast<std::uint8_t>(c.digits), c.value, Dot),
              c.text);
}

// Texts shorter than three characters are not padded, which is why 5.0 without decimals stays "5"
// in a field of 5.
INSTANTIATE_TEST_SUITE_P(Cases, FormatFixedRightTest, ::testing::Values(
    FixedRightCase{6, 3, 0.0, " 0.000"},
    FixedRightCase{6, 3, 0.5, " 0.500"},
    FixedRightCase{6, 2, 5.0, "  5.00"},
    FixedRightCase{6, 2, 50.0, " 50.00"},
    FixedRightCase{5, 1, 0.0, "  0.0"},
    FixedRightCase{5, 1, 2000.0, "2000.0"},
    FixedRightCase{5, 2, -1.5, "-1.50"},
    FixedRightCase{4, 3, 0.848132, "0.848"},
    FixedRightCase{8, 3, 4.95, "   4.950"},
    FixedRightCase{5, 0, 5.0, "5"},
    FixedRightCase{6, 2, 123456.0, "123456.00"},
    FixedRightCase{8, 2, std::numeric_limits<double>::infinity(), "     INF"},
    FixedRightCase{8, 2, -std::numeric_limits<double>::infinity(), "    -INF"},
    FixedRightCase{8, 2, std::numeric_limits<double>::quiet_NaN(), "     NAN"},
    FixedRightCase{8, 2, std::numeric_limits<double>::signaling_NaN(), "     NAN"},
    FixedRightCase{2, 0, 5.0, "5"},
    FixedRightCase{0, 1, 5.0, "5.0"}), ByText);

// The digits stand for a fraction 0.ddd times 10 to the exponent, so 2.675 has exponent 1. The
// limit of 9999 decimals leaves the precision as the one that counts. These digits also explain
// the fixed text 2.67: the digit after 267 is a 4.
TEST(ToDecimalDigitsTest, KeepsEighteenDigitsOfTheStoredBinaryValue) {
    // The double nearest to 2.675 lies just below it.
    const DecimalDigits d = ToDecimalDigits(2.675, 18, 9999);
    EXPECT_STREQ(d.digitString, "267499999999999982");
    EXPECT_EQ(d.length, 18);
    EXPECT_EQ(d.exponent, 1);
    EXPECT_FALSE(d.negative);
}

// 0.005 is 0.5 x 10^-2, so two decimals keep -2 + 2 = 0 digits. The first dropped digit, 5,
// carries into a new leading 1 and the exponent rises to -1, which is 0.1 x 10^-1 = 0.01. The sign
// stays because a digit is left.
TEST(ToDecimalDigitsTest, RoundsTheEighteenDigitStringHalfAwayFromZero) {
    // 0.005 has 18 digits 500000000000000000: the half goes up.
    const DecimalDigits d = ToDecimalDigits(-0.005, 7, 2);
    EXPECT_STREQ(d.digitString, "1");
    EXPECT_EQ(d.exponent, -1);
    EXPECT_TRUE(d.negative);
}

// 99.96 cut to three digits is 999 followed by 6. The carry gives 1000, trailing zeros are
// dropped, and the exponent goes from 2 to 3: 0.1 x 10^3 = 100.
TEST(ToDecimalDigitsTest, CarryOutOfTheFirstDigitRaisesTheExponent) {
    const DecimalDigits d = ToDecimalDigits(99.96, 3, 9999);
    EXPECT_STREQ(d.digitString, "1");
    EXPECT_EQ(d.exponent, 3);
}

// 0.004 is 0.4 x 10^-2: no digit is kept and the dropped 4 does not round up. Clearing the sign is
// what lets the formatter write 0.00 instead of -0.00.
TEST(ToDecimalDigitsTest, ValueRoundedAwayKeepsItsExponentButNoSign) {
    const DecimalDigits d = ToDecimalDigits(-0.004, 7, 2);
    EXPECT_EQ(d.length, 0);
    EXPECT_STREQ(d.digitString, "");
    EXPECT_EQ(d.exponent, -2);
    EXPECT_FALSE(d.negative);
}

// 0.0004 is 0.4 x 10^-3, one place below the case above: -3 + 2 = -1 digits would be kept, and the
// result is a plain zero with exponent 0.
TEST(ToDecimalDigitsTest, ValueBelowTheLastPlaceIsZero) {
    const DecimalDigits d = ToDecimalDigits(-0.0004, 7, 2);
    EXPECT_EQ(d.length, 0);
    EXPECT_EQ(d.exponent, 0);
    EXPECT_FALSE(d.negative);
}

// An empty digit string alone could also be zero, so a caller has to look at the exponent to tell
// these apart. Both marks lie far outside the exponents of finite values, which run from -4950 to
// 4933.
TEST(ToDecimalDigitsTest, MarksInfinityAndNaN) {
    const DecimalDigits inf = ToDecimalDigits(-Inf, 15, 9999);
    EXPECT_EQ(inf.exponent, 32767);
    EXPECT_TRUE(inf.negative);
    EXPECT_EQ(inf.length, 0);
    const DecimalDigits nan = ToDecimalDigits(-NaN, 15, 9999);
    EXPECT_EQ(nan.exponent, -32768);
    EXPECT_FALSE(nan.negative);
    EXPECT_EQ(nan.length, 0);
}

// The smallest value shows 17 digits because its 18th is a zero and is dropped. The expected
// strings hold for the 80-bit format alone; a long double of another size fails here.
TEST(ToDecimalDigitsTest, ReachesTheExtremesOfTheExtendedRange) {
    const long double smallest = std::numeric_limits<long double>::denorm_min();
    const DecimalDigits tiny = ToDecimalDigits(smallest, 18, 9999);
    EXPECT_STREQ(tiny.digitString, "36451995318824746");
    EXPECT_EQ(tiny.exponent, -4950);
    const DecimalDigits huge = ToDecimalDigits(std::numeric_limits<long double>::max(), 18, 9999);
    EXPECT_STREQ(huge.digitString, "118973149535723177");
    EXPECT_EQ(huge.exponent, 4933);
}

// The third case is a fixed value that falls back to exponent notation, so the separator has to
// reach that path too.
TEST(FormatNumberSeparatorTest, CommaReplacesTheFullStopInEveryForm) {
    EXPECT_EQ(FormatNumber(0.5, NumberForm::Fixed, 7, 2, Comma), "0,50");
    EXPECT_EQ(FormatNumber(12345.678, NumberForm::Exponent, 3, 2, Comma), "1,23E+04");
    EXPECT_EQ(FormatNumber(1234567.0, NumberForm::Fixed, 6, 3, Comma), "1,23457E006");
    EXPECT_EQ(NumberToText(-2.5, Comma), "-2,5");
    EXPECT_EQ(NumberToText(1234567890123456.0, Comma), "1,23456789012346E15");
    EXPECT_EQ(FormatFixedRight(6, 2, 5.0, Comma), "  5,00");
}

}  // namespace
}  // namespace vantrel
