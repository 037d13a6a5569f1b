// The report's fixed fields of doubles (1 to 3 decimals, no more integer
// digits than the precision) are written straight from the binary value.
// Every text must be that of the 18-digit route, which the formatter takes
// with its direct roundings turned off: ties of the scaled
// value, values a few units from a decimal half, the precision's bound,
// values rounding to zero of either sign, and random report magnitudes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DigitProof.h"
#include "numbertext/NumberText.h"
#include "numbertext/detail/NumberWriters.h"

namespace vantrel {
namespace {

using detail::DigitRoute;
constexpr DigitRoute FormatterRoute = detail::ProgramDigits;
constexpr DigitRoute EighteenDigitRoute = detail::GeneratorDigits;
constexpr NumberStyle Dot{'.'};

std::string FixedText(double v, int precision, int digits, DigitRoute route) {
    char text[MaxNumberText];
    return std::string(text, detail::WriteNumber(text, v, NumberForm::Fixed, precision, digits, Dot, route));
}

std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, DigitRoute route = FormatterRoute) {
    return detail::FormatFixedRight(width, digits, value, Dot, route);
}

// Each width (also the precision) and decimals of a field, fast path or not.
void ExpectSameTexts(double v) {
    for (int width = 2; width <= 17; ++width) {
        for (int digits = 0; digits <= 4; ++digits) {
            const auto w = static_cast<std::uint8_t>(width);
            const auto d = static_cast<std::uint8_t>(digits);
            ASSERT_EQ(FormatFixedRight(w, d, v), FormatFixedRight(w, d, v, EighteenDigitRoute))
                << v << " width " << width << " digits " << digits;
            ASSERT_EQ(FixedText(v, width, digits, FormatterRoute),
                      FixedText(v, width, digits, EighteenDigitRoute))
                << v << " precision " << width << " digits " << digits;
        }
    }
}

void ExpectSameTextsAround(double v) {
    std::vector<double> around;
    test::AddNeighbours(around, v, 3, test::Signs::Both);
    for (double w : around) ExpectSameTexts(w);
}

TEST(FixedFieldDirect, ReportMagnitudes) {
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> logarithm(-6, 9);
    for (int n = 0; n < 20000; ++n) {
        const double v = std::pow(10.0, logarithm(random));
        ExpectSameTexts(n % 2 == 0 ? v : -v);
    }
}

TEST(FixedFieldDirect, BinaryFractionsHitEveryScaledTie) {
    // a / 2^b times 10^digits ends in .5 for a choice of b: a tie of the
    // scaled value, which goes up.
    std::mt19937_64 random(43);
    for (int n = 0; n < 20000; ++n) {
        const std::uint64_t a = random() >> (20 + random() % 43);
        const int b = 1 + static_cast<int>(random() % 12);
        ExpectSameTexts(std::ldexp(static_cast<double>(a | 1), -b));
    }
}

TEST(FixedFieldDirect, NearDecimalHalvesAndTheirDoubleRounding) {
    // "n.dd5", "n.dd4999..." to 18 digits and beyond: the 18-digit string
    // decides, and the doubles a few units either side of it.
    std::mt19937_64 random(47);
    for (int n = 0; n < 3000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 3);
        const int whole = static_cast<int>(random() % 6);
        std::string head = std::to_string(random() % 1000000).substr(0, static_cast<std::size_t>(whole));
        if (head.empty()) head.push_back('0');
        std::string decimals;
        for (int i = 1; i < digits; ++i) decimals += static_cast<char>('0' + random() % 10);
        for (const char* tail : test::HalfTails) {
            ExpectSameTextsAround(std::strtod((head + "." + decimals + tail).c_str(), nullptr));
        }
    }
}

TEST(FixedFieldDirect, BoundsOfThePrecisionAndOfZero) {
    std::vector<double> values = {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, 1.0, 0.5, 0.05, 0.005, 0.0005, 0.00049999999999999,
                                  0.0001, 1e-300, 0.95, 0.995, 9.995, 99.95, 999.95, 9999.95, 99999.5};
    for (int p = 1; p <= 16; ++p) {
        for (int digits = 1; digits <= 3; ++digits) {
            const double bound = std::pow(10.0, p - digits);
            values.push_back(bound);
            values.push_back(bound - 0.5 * std::pow(10.0, -digits));
            values.push_back(bound - std::pow(10.0, -digits));
        }
    }
    for (int e = -70; e <= 64; ++e) values.push_back(std::ldexp(1.0, e));
    for (double v : values) ExpectSameTextsAround(v);
}

TEST(FixedFieldDirect, ScaledFractionsJustBelowAHalf) {
    // With 3 decimals a double can scale to n + 1/2 - t 2^-s, below the
    // half by less than the 18-digit string can tell: it rounds up there.
    // m x 1000 = 8 x 125 m hits 2^(s-1) - 8t modulo 2^s for
    // m = (2^(s-4) - t) / 125 modulo 2^(s-3).
    std::uint64_t inverse = 125;  // of 125 modulo 2^64, by Newton's steps
    for (int i = 0; i < 6; ++i) inverse *= 2 - 125 * inverse;
    for (int s = 40; s <= 63; ++s) {
        const std::uint64_t modulus = std::uint64_t{1} << (s - 3);
        for (std::uint64_t t = 1; t <= 4000; ++t) {
            std::uint64_t m = ((modulus >> 1) - t) * inverse & (modulus - 1);
            while (m < (std::uint64_t{1} << 52)) m += modulus;
            if (m >= (std::uint64_t{1} << 53)) continue;
            const double v = std::ldexp(static_cast<double>(m), -s);
            for (int width : {4, 6, 8, 10, 16}) {
                const auto w = static_cast<std::uint8_t>(width);
                ASSERT_EQ(FormatFixedRight(w, 3, v), FormatFixedRight(w, 3, v, EighteenDigitRoute)) << v;
                ASSERT_EQ(FormatFixedRight(w, 3, -v), FormatFixedRight(w, 3, -v, EighteenDigitRoute)) << v;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel
