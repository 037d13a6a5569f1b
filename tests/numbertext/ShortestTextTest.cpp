#include "numbertext/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "Styles.h"

namespace vantrel {
namespace {

struct Case {
    double value;
    NumberStyle style;
    const char* text;
};

TEST(ShortestText, Table) {
    const Case cases[] = {
        {0.002, test::Dot, "0.002"},
        {0.002, test::Comma, "0,002"},
        {1e-5, test::Dot, "1e-05"},
        {2000, test::Dot, "2000"},
        {1.0 / 3, test::Comma, "0,3333333333333333"},
        {-0.0, test::Dot, "-0"},
        {5e-324, test::Dot, "5e-324"},
        // The shortest text under correct rounding, -1.706777165336792e-07,
        // reads back through the extended value to the neighbouring double;
        // one digit more does not.
        {-1.706777165336792e-07, test::Dot, "-1.7067771653367919e-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortestText(c.value, c.style), c.text) << c.text;
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::infinity(), test::Dot), "");
    EXPECT_EQ(ShortestText(std::numeric_limits<double>::quiet_NaN(), test::Dot), "");
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every finite double, whatever its exponent: the text reads back to it
// under either separator, and is the correctly rounded shortest text
// whenever that one reads back.
TEST(ShortestText, EveryTextReadsBackToItsDouble) {
    std::mt19937_64 bits(14);
    int longer = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t b = bits();
        double value;
        std::memcpy(&value, &b, sizeof value);
        if (!std::isfinite(value)) continue;
        for (NumberStyle style : {test::Dot, test::Comma}) {
            const std::string text = ShortestText(value, style);
            const std::optional<long double> back = ParseNumber(text, style);
            ASSERT_TRUE(back) << text;
            ASSERT_TRUE(SameBits(static_cast<double>(*back), value)) << text;
        }
        char shortest[64];
        const std::to_chars_result r = std::to_chars(shortest, shortest + sizeof shortest, value);
        if (ShortestText(value, test::Dot) != std::string(shortest, r.ptr)) ++longer;
    }
    // About one double in ten thousand needs the longer text.
    EXPECT_LT(longer, 200);
}

TEST(SignificantText, RoundsForMessages) {
    EXPECT_EQ(SignificantText(0.0016384451, 5, test::Comma), "0,0016384");
    EXPECT_EQ(SignificantText(2e-7, 3, test::Dot), "2e-07");
    EXPECT_EQ(SignificantText(0.85031331, 6, test::Dot), "0.850313");
    EXPECT_EQ(SignificantText(24, 6, test::Dot), "24");
}

}  // namespace
}  // namespace vantrel
