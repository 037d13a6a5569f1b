// The formatter's direct rounding (no 18 digits formed first) must keep the
// digits of the 18-digit route in every case it takes. The 18-digit route
// is the formatter with its direct roundings turned off, and the C
// library's digits check a sample of the same cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DigitProof.h"
#include "numbertext/NumberText.h"
#include "numbertext/detail/NumberWriters.h"
#include "reference/PrintfDigits.h"

namespace vantrel {
namespace {

constexpr detail::DigitRoute EighteenDigitRoute = detail::GeneratorDigits;

std::string Text(const DecimalDigits& d) {
    return std::string(d.digitString) + " E" + std::to_string(d.exponent) + (d.negative ? " -" : " +");
}

// Every number of digits that the direct rounding can keep, and some it
// cannot, with decimal places from far left of the point to the most.
void ExpectSameDigits(long double v, bool withLibrary) {
    for (int precision = 2; precision <= 18; ++precision) {
        for (int decimals : {-3, 0, 1, 2, 3, 4, 5, 6, 8, 11, 15, 18, 9999}) {
            const std::string direct = Text(ToDecimalDigits(v, precision, decimals));
            ASSERT_EQ(direct, Text(detail::ToDecimalDigits(v, precision, decimals, EighteenDigitRoute)))
                << static_cast<double>(v) << " precision " << precision << " decimals " << decimals;
            if (withLibrary) {
                ASSERT_EQ(direct, Text(detail::ToDecimalDigits(v, precision, decimals, reference::PrintfDigits)));
            }
        }
    }
}

long double Parse(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

TEST(DirectRounding, ReportLikeMagnitudes) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> logarithm(-14, 18);
    for (int n = 0; n < 20000; ++n) {
        const double v = std::pow(10.0, logarithm(random));
        ExpectSameDigits(n % 2 == 0 ? v : -v, n % 50 == 0);
        ExpectSameDigits(static_cast<long double>(v) * 0.1L, false);  // an extended product
    }
}

TEST(DirectRounding, BinaryFractionsHitEveryDecimalTie) {
    // a / 2^b ends in a 5 at its last decimal: a tie for one choice of
    // decimals, and of precision.
    std::mt19937_64 random(31);
    for (int n = 0; n < 20000; ++n) {
        const std::uint64_t a = random() >> (11 + random() % 50);
        const int b = 1 + static_cast<int>(random() % 40);
        ExpectSameDigits(std::ldexp(static_cast<long double>(a | 1), -b), n % 50 == 0);
    }
}

TEST(DirectRounding, NearTheDoubleRoundingThreshold) {
    // Decimal strings whose 18-digit rounding decides the shorter one:
    // "d...d4999...9" with the last 9 at the 18th digit and beyond, "d...d5"
    // exactly, and their neighbours a few units away.
    std::mt19937_64 random(37);
    for (int n = 0; n < 4000; ++n) {
        const int kept = 1 + static_cast<int>(random() % 16);
        std::string digits = std::to_string(1 + random() % 9);
        while (static_cast<int>(digits.size()) < kept) digits += static_cast<char>('0' + random() % 10);
        const int exponent = static_cast<int>(random() % 30) - 15;
        for (const std::string& tail : {std::string("4") + std::string(17 - kept, '9'),
                                        std::string("4") + std::string(20 - kept, '9'),
                                        std::string("5"), std::string("5") + std::string(18 - kept, '0') + "1",
                                        std::string("49999999999999999999999")}) {
            const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + tail + "e" + std::to_string(exponent);
            const long double v = Parse(text);
            std::vector<long double> around;
            test::AddNeighbours(around, v, 3);
            for (long double w : around) ExpectSameDigits(w, n % 20 == 0);
        }
    }
}

TEST(DirectRounding, LeftOfThePointAtTheExactThreshold) {
    // Kept digits left of the point: q + 1/2 - 1/(2U) in units of the last
    // kept digit, U = 10^(18 - r), is exactly where the 18-digit string
    // ties to even and goes up; such values reach 10^17 and beyond, up to
    // the extended integers below 2^64.
    std::mt19937_64 random(61);
    using Wide = unsigned __int128;
    for (int r = 1; r <= 16; ++r) {
        Wide U = 1;
        for (int i = 0; i < 18 - r; ++i) U *= 10;
        for (int j = 18 - r; j <= 20 - r; ++j) {
            Wide scale = 1;
            for (int i = 0; i < j; ++i) scale *= 10;
            for (int n = 0; n < 100; ++n) {
                std::uint64_t q = 1 + random() % 9;
                for (int i = 1; i < r; ++i) q = q * 10 + random() % 10;
                // Twice the value, an integer: 2 q 10^j + (U - 1) 10^j / U.
                const Wide twice = 2 * static_cast<Wide>(q) * scale + (U - 1) * (scale / U);
                if (twice >> 65 != 0) continue;
                const long double v = static_cast<long double>(twice) / 2;
                if (static_cast<Wide>(v * 2) != twice) continue;  // not an extended value
                std::vector<long double> around;
                test::AddNeighbours(around, v, 2);
                for (long double w : around) ExpectSameDigits(w, false);
            }
        }
    }
}

TEST(DirectRounding, PowersOfTenAndTheirNeighbours) {
    for (int k = -30; k <= 30; ++k) {
        std::vector<long double> around;
        test::AddNeighbours(around, test::NearestPowerOfTen(k), 3);
        for (long double w : around) ExpectSameDigits(w, true);
        // The double nearest to the power, as a report holds it.
        ExpectSameDigits(static_cast<double>(test::NearestPowerOfTen(k)), true);
    }
}

}  // namespace
}  // namespace vantrel
