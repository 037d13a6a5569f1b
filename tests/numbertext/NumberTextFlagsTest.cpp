// Formatting and parsing run inside a calculation whose faults are found by
// testing the floating-point flags afterwards: neither may leave a flag of
// its own behind, nor clear one that the calculation raised.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <limits>
#include <string>

#include "Styles.h"
#include "numbertext/NumberText.h"

namespace vantrel {
namespace {

using test::Dot;

constexpr int FlagsOtherThanInexact = FE_ALL_EXCEPT & ~FE_INEXACT;

const char* const AwkwardTexts[] = {
    "5.0", "0.1", "1e400", "1e-400", "1e-4999", "0e4999", "1e4999", "2e4932",
    "1e5000", "-0", "x", "", "0.000000000000000000000000000000001e-4930",
};

void FormatAwkwardValues() {
    const long double values[] = {
        0.0L, -0.0L, 2.675L, -0.005L, 1e-4940L,
        std::numeric_limits<long double>::denorm_min(),
        std::numeric_limits<long double>::max(),
        std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
        std::numeric_limits<long double>::signaling_NaN(),
    };
    for (long double v : values) {
        FormatNumber(v, NumberForm::General, 15, 0, Dot);
        FormatNumber(v, NumberForm::Exponent, 3, 2, Dot);
        FormatNumber(v, NumberForm::Fixed, 7, 2, Dot);
    }
    const double doubles[] = {
        0.0, 4.95, DBL_MAX, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(),
    };
    for (double v : doubles) FormatFixedRight(8, 3, v, Dot);
}

void ParseAwkwardTexts() {
    for (const char* text : AwkwardTexts) ParseNumber(text, Dot);
    ParseNumber(std::string(5000, '9'), Dot);
    ParseNumber("0." + std::string(4960, '0') + "1", Dot);
}

TEST(NumberTextFlagsTest, FormattingRaisesNoFlagButInexact) {
    std::feclearexcept(FE_ALL_EXCEPT);
    FormatAwkwardValues();
    EXPECT_EQ(std::fetestexcept(FlagsOtherThanInexact), 0);
}

TEST(NumberTextFlagsTest, ParsingLeavesNoFlagRaised) {
    for (const char* text : AwkwardTexts) {
        std::feclearexcept(FE_ALL_EXCEPT);
        ParseNumber(text, Dot);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << text;
    }
}

TEST(NumberTextFlagsTest, ParsingKeepsTheFlagsItFound) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_DIVBYZERO);
    EXPECT_TRUE(ParseNumber("1", Dot).has_value());
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
}

// A caller that traps its faults instead of testing flags must not be
// stopped by an overflow or a signalling NaN that these routines handle.
TEST(NumberTextFlagsDeathTest, NothingTrapsWhenFaultsAreUnmasked) {
    EXPECT_EXIT(
        {
            // A flag still set would trap at once when unmasked on the x87.
            std::feclearexcept(FE_ALL_EXCEPT);
            feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
            FormatAwkwardValues();
            ParseAwkwardTexts();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vantrel
