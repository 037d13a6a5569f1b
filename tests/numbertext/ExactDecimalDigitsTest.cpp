// The 18-digit generator against the C library's exact conversion that it
// replaced: equal on every edge class and on a random sample of two million
// values. scripts/prove-digits.sh runs the same comparison on 100 million.
#include "numbertext/detail/ExactDecimalDigits.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <random>
#include <string>

#include "DigitProof.h"
#include "reference/PrintfDigits.h"

namespace vantrel {
namespace {

using namespace detail;
using reference::ExactDecimalDigits18Printf;

std::string Text(const Digits18& d) {
    return std::string(d.digits, sizeof d.digits) + " E" + std::to_string(d.exponent);
}

void ExpectBothRoutesMatchTheLibrary(long double v) {
    const Digits18 expected = ExactDecimalDigits18Printf(v);
    ASSERT_EQ(Text(ExactDecimalDigits18(v)), Text(expected)) << static_cast<double>(v);
    ASSERT_EQ(Text(ExactDecimalDigits18BigInteger(v)), Text(expected)) << static_cast<double>(v);
}

struct KnownDigits {
    long double value;
    const char* text;
};

TEST(ExactDecimalDigitsTest, KnownValues) {
    const KnownDigits cases[] = {
        {0.125L, "125000000000000000 E0"},
        {2.675, "267499999999999982 E1"},  // the double just below 2.675
        {1.0L, "100000000000000000 E1"},
        {0.1L, "100000000000000000 E0"},
        {999999999999999999.5L, "100000000000000000 E19"},  // a half that carries
        {100000000000000000.5L, "100000000000000000 E18"},  // a half to even: down
        {100000000000000001.5L, "100000000000000002 E18"},  // a half to even: up
        {1000000000000000005.0L, "100000000000000000 E19"},
        {1000000000000000015.0L, "100000000000000002 E19"},
        {LDBL_MAX, "118973149535723177 E4933"},
        {LDBL_MIN, "336210314311209351 E-4931"},
        {LDBL_TRUE_MIN, "364519953188247460 E-4950"},
    };
    for (const KnownDigits& c : cases) {
        EXPECT_EQ(Text(ExactDecimalDigits18(c.value)), c.text);
        EXPECT_EQ(Text(ExactDecimalDigits18BigInteger(c.value)), c.text);
        EXPECT_EQ(Text(ExactDecimalDigits18Printf(c.value)), c.text);
    }
}

TEST(ExactDecimalDigitsTest, EveryEdgeClassMatchesTheLibrary) {
    const std::vector<long double> values = test::EdgeClassValues();
    ASSERT_GT(values.size(), 100000u);
    for (long double v : values) ExpectBothRoutesMatchTheLibrary(v);
}

TEST(ExactDecimalDigitsTest, TwoMillionRandomValuesMatchTheLibrary) {
    std::mt19937_64 random(20240612);
    for (int i = 0; i < 2000000; ++i) {
        const long double v = test::RandomExtended(random);
        const Digits18 expected = ExactDecimalDigits18Printf(v);
        ASSERT_EQ(Text(ExactDecimalDigits18(v)), Text(expected)) << i;
        // The slow route is rarely taken by random values: prove it apart.
        if (i % 32 == 0) {
            ASSERT_EQ(Text(ExactDecimalDigits18BigInteger(v)), Text(expected)) << i;
        }
    }
}

TEST(ExactDecimalDigitsTest, RaisesNoFlagAndIgnoresTheRoundingMode) {
    // The run reads the flags for its faults, and always rounds to nearest.
    std::feclearexcept(FE_ALL_EXCEPT);
    const int mode = std::fegetround();
    std::fesetround(FE_UPWARD);
    const Digits18 up = ExactDecimalDigits18(100000000000000000.5L);
    const Digits18 big = ExactDecimalDigits18BigInteger(LDBL_TRUE_MIN);
    std::fesetround(mode);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(Text(up), "100000000000000000 E18");
    EXPECT_EQ(Text(big), "364519953188247460 E-4950");
}

}  // namespace
}  // namespace vantrel
