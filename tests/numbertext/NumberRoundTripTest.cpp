// A field written by the unit switch must read back: the 15-digit text of a
// value parses to a value whose text is the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "Styles.h"
#include "numbertext/NumberText.h"

namespace vantrel {
namespace {

using test::Comma;
using test::Dot;

// Any finite double, subnormals included, from random bits.
double RandomDouble(std::mt19937_64& random) {
    for (;;) {
        const std::uint64_t bits = random();
        if (((bits >> 52) & 0x7FF) == 0x7FF) continue;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
}

void ExpectTextReadsBack(long double value, NumberStyle style = Dot) {
    const std::string text = NumberToText(value, style);
    const std::optional<long double> read = ParseNumber(text, style);
    ASSERT_TRUE(read.has_value()) << text;
    ASSERT_EQ(NumberToText(*read, style), text) << "value " << static_cast<double>(value);
}

TEST(NumberRoundTripTest, RandomDoublesReadBackToTheSameText) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) ExpectTextReadsBack(RandomDouble(random));
}

TEST(NumberRoundTripTest, ScaledFieldValuesReadBackToTheSameText) {
    // The unit switch writes products formed in extended precision.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> field(0.0, 10000.0);
    for (int i = 0; i < 20000; ++i) {
        const long double value = static_cast<long double>(field(random));
        ExpectTextReadsBack(value * 0.1L);
        ExpectTextReadsBack(value * 10.0L);
    }
}

TEST(NumberRoundTripTest, CommaTextsReadBackToo) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 2000; ++i) ExpectTextReadsBack(RandomDouble(random), Comma);
}

}  // namespace
}  // namespace vantrel
