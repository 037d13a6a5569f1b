// The report row's word writers must give the bytes of the formatter's own
// route for every value. The digit words are checked for every integer
// they take; the fixed fields for every scaled integer of each row layout,
// against the route they stand in for, and near every kind of rounding
// boundary against the 18-digit route (the formatter with its direct
// roundings turned off); the exponent fields likewise. Each
// check also holds the writers to their room: a fixed field writes nothing
// before its place nor past eight bytes (or its text), an exponent field
// nothing past its text. Both separators, '.' and ','.
//
// VANTREL_ROW_FIELD_DRAWS sets the random draws (default 50000, some
// twenty values each) for a longer proof run:
//   VANTREL_ROW_FIELD_DRAWS=5000000 test_report --gtest_filter='FixedFieldWide.*:ExponentField.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DigitProof.h"
#include "numbertext/NumberText.h"
#include "numbertext/detail/DigitBytes.h"
#include "numbertext/detail/NumberWriters.h"
#include "numbertext/detail/RowFieldWriters.h"

namespace vantrel {
namespace {

using namespace detail;

// The formatter's own route, and the 18-digit route that its direct
// roundings stand in for.
constexpr DigitRoute FormatterRoute = ProgramDigits;
constexpr DigitRoute EighteenDigitRoute = GeneratorDigits;

int Draws() {
    const char* text = std::getenv("VANTREL_ROW_FIELD_DRAWS");
    return text != nullptr ? std::atoi(text) : 50000;
}

constexpr std::size_t Before = 16;  // guard bytes before a field's place
constexpr std::size_t Room = 64;
constexpr char Untouched = '#';

bool AllUntouched(const char* first, const char* last) {
    for (; first < last; ++first) {
        if (*first != Untouched) return false;
    }
    return true;
}

// The rows' fixed fields: Precision, Digits and Width (0: not aligned).
template <int P, int D, int W>
struct Layout {
    static constexpr int Precision = P;
    static constexpr int Digits = D;
    static constexpr int Width = W;
};

template <class F>
void ForEachLayout(F f) {
    f(Layout<6, 2, 6>{});  // x and H in millimetres
    f(Layout<6, 3, 0>{});  // P/Pmax in millimetres
    f(Layout<5, 1, 5>{});  // velocities in millimetres
    f(Layout<6, 3, 6>{});  // x in centimetres
    f(Layout<6, 4, 0>{});  // P/Pmax in centimetres: the formatter's route
    f(Layout<4, 3, 4>{});  // H in centimetres
    f(Layout<5, 2, 5>{});  // velocities in centimetres
}

// Empty when the word writer gives the reference text for v, otherwise
// what differs.
template <class L>
std::string FixedMismatch(double v, DigitRoute reference, char separator) {
    char wide[Before + Room];
    std::memset(wide, Untouched, sizeof wide);
    char* out = wide + Before;
    const std::size_t length = WriteFixedFieldWide<L::Precision, L::Digits, L::Width>(out, v, separator);
    char expected[Room];
    const NumberStyle style{separator};
    const std::size_t expectedLength =
        L::Width > 0 ? detail::WriteFixedRight(expected, L::Width, L::Digits, v, style, reference)
                     : detail::WriteNumber(expected, v, NumberForm::Fixed, L::Precision, L::Digits, style, reference);
    const std::size_t written = length > WideFieldRoom ? length : WideFieldRoom;
    if (length == expectedLength && std::memcmp(out, expected, length) == 0 && AllUntouched(wide, out) &&
        AllUntouched(out + written, wide + sizeof wide)) {
        return {};
    }
    char value[40];
    std::snprintf(value, sizeof value, "%.17g", v);
    return std::string(value) + " (" + std::to_string(L::Precision) + "," + std::to_string(L::Digits) + "," +
           std::to_string(L::Width) + "): \"" + std::string(out, length) + "\" expected \"" +
           std::string(expected, expectedLength) + "\"" +
           (AllUntouched(wide, out) ? "" : ", wrote before its place");
}

template <class Value>
std::string ExponentMismatch(Value v, DigitRoute reference, char separator) {
    char wide[Before + Room];
    std::memset(wide, Untouched, sizeof wide);
    char* out = wide + Before;
    const std::size_t length = WriteExponentField3(out, v, separator);
    char expected[Room];
    const std::size_t expectedLength =
        detail::WriteNumber(expected, v, NumberForm::Exponent, 3, 2, NumberStyle{separator}, reference);
    if (length == expectedLength && std::memcmp(out, expected, length) == 0 && AllUntouched(wide, out) &&
        AllUntouched(out + length, wide + sizeof wide)) {
        return {};
    }
    char value[48];
    std::snprintf(value, sizeof value, "%.21Lg", static_cast<long double>(v));
    return std::string(value) + ": \"" + std::string(out, length) + "\" expected \"" +
           std::string(expected, expectedLength) + "\"";
}

// Values a fixed field of `digits` decimals and `precision` digits must
// round alike: its halves and the decimal strings just either side of them
// at the 18th digit, zero and the values that round to it, the bound of
// the precision where the text widens and where it turns to exponent form,
// powers of ten and of two, and the values that are no number.
std::vector<double> FixedBoundaryValues(int precision, int digits, std::mt19937_64& random, int draws) {
    std::vector<double> values;
    const double unit = std::pow(10.0, digits);
    std::uniform_int_distribution<std::uint64_t> scaled(0, static_cast<std::uint64_t>(std::pow(10.0, precision) * 1.2));
    char text[64];
    for (int n = 0; n < draws; ++n) {
        const std::uint64_t q = scaled(random);
        // The half between q and q + 1 as a double, and the decimal strings
        // a little below and above it that the 18 digits tell apart.
        test::AddNeighbours(values, (static_cast<double>(q) + 0.5) / unit, 2, test::Signs::Both);
        std::snprintf(text, sizeof text, "%llu.%s", static_cast<unsigned long long>(q / static_cast<std::uint64_t>(unit)),
                      std::to_string(static_cast<std::uint64_t>(unit) + q % static_cast<std::uint64_t>(unit))
                          .substr(1)
                          .append(test::HalfTails[n % 4])
                          .c_str());
        test::AddNeighbours(values, std::strtod(text, nullptr), 1, test::Signs::Both);
    }
    for (double v : {0.0, DBL_TRUE_MIN, DBL_MIN, 1e-300, 1e-20, 0.00048828125, 0.0005, 0.004, 0.005, 0.05, 0.5,
                     0.95, 0.995, 9.995, 99.95, 999.95, 9999.95, 99999.5, 999999.5, DBL_MAX}) {
        test::AddNeighbours(values, v, 3, test::Signs::Both);
    }
    for (int e = -1074; e <= 64; ++e) test::AddNeighbours(values, std::ldexp(1.0, e), 1, test::Signs::Both);
    for (int k = -30; k <= 30; ++k) test::AddNeighbours(values, std::pow(10.0, k), 2, test::Signs::Both);
    for (int p = precision - digits - 1; p <= precision - digits + 1; ++p) {
        const double bound = std::pow(10.0, p);
        test::AddNeighbours(values, bound, 3, test::Signs::Both);
        test::AddNeighbours(values, bound - 0.5 / unit, 3, test::Signs::Both);
        test::AddNeighbours(values, bound - 1 / unit, 3, test::Signs::Both);
    }
    for (double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        values.push_back(v);
        values.push_back(-v);
    }
    return values;
}

TEST(DigitBytes, EveryIntegerBelowTenToTheSeven) {
    for (std::uint32_t n = 0; n < 10000000; ++n) {
        std::uint64_t expected = 0;
        std::uint32_t m = n;
        for (int i = 7; i >= 0; --i) {
            expected |= static_cast<std::uint64_t>(m % 10) << (8 * i);
            m /= 10;
        }
        ASSERT_EQ(DigitBytes(n), expected) << n;
    }
}

TEST(DigitBytes, LargestIntegers) {
    for (std::uint32_t n : {10000000u, 12345678u, 90000009u, 99999999u}) {
        char text[9];
        const std::uint64_t word = DigitBytes(n) + 0x3030303030303030u;
        std::memcpy(text, &word, 8);
        text[8] = '\0';
        char expected[9];
        std::snprintf(expected, sizeof expected, "%08u", n);
        EXPECT_STREQ(text, expected);
    }
}

// Every scaled integer of each layout's word path, and the first beyond,
// as the nearest double to it over 10^digits, of both signs.
TEST(FixedFieldWide, EveryScaledIntegerOfEachLayout) {
    for (char separator : {'.', ','}) {
        ForEachLayout([separator](auto layout) {
            using L = decltype(layout);
            const double unit = std::pow(10.0, L::Digits);
            const auto last = static_cast<std::uint32_t>(std::min(std::pow(10.0, L::Precision), 1e6));
            for (std::uint32_t n = 0; n <= last; ++n) {
                const double v = static_cast<double>(n) / unit;
                for (double w : {v, -v}) {
                    const std::string mismatch = FixedMismatch<L>(w, FormatterRoute, separator);
                    ASSERT_EQ(mismatch, "");
                }
            }
        });
    }
}

TEST(FixedFieldWide, NearEveryKindOfRoundingBoundary) {
    std::mt19937_64 random(53);
    const int draws = Draws();
    for (char separator : {'.', ','}) {
        ForEachLayout([&](auto layout) {
            using L = decltype(layout);
            for (double v : FixedBoundaryValues(L::Precision, L::Digits, random, draws / 2)) {
                const std::string mismatch = FixedMismatch<L>(v, EighteenDigitRoute, separator);
                ASSERT_EQ(mismatch, "");
            }
        });
    }
}

TEST(FixedFieldWide, ReportTexts) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{5.0, "  5.00"}, Case{-0.004, "  0.00"}, Case{-0.005, " -0.01"}, Case{60.0, " 60.00"},
                          Case{-9999.996, "-10000.00"}, Case{0.0, "  0.00"}, Case{1e-310, "  0.00"}}) {
        char text[Room];
        EXPECT_EQ(std::string(text, WriteFixedFieldWide<6, 2, 6>(text, c.value, '.')), c.text) << c.value;
    }
    char text[Room];
    EXPECT_EQ(std::string(text, WriteFixedFieldWide<5, 1, 5>(text, -656.85, ',')), "-656,9");
    EXPECT_EQ(std::string(text, WriteFixedFieldWide<6, 3, 0>(text, 0.1665, ',')), "0,167");
}

std::vector<long double> ExponentBoundaryValues(std::mt19937_64& random, int draws) {
    std::vector<long double> values;
    std::uniform_real_distribution<double> logarithm(-30, 30);
    char text[64];
    for (int n = 0; n < draws; ++n) {
        // Any bits: subnormals, infinities and NaNs among them.
        double any;
        const std::uint64_t bits = random();
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
        // Report magnitudes, and the gradient column's extended product.
        const double v = std::pow(10.0, logarithm(random));
        values.push_back(n % 2 == 0 ? v : -v);
        values.push_back(static_cast<long double>(n % 2 == 0 ? v : -v) * 0.1L);
        // The halves of 3 digits and the 18-digit strings either side, as
        // doubles and as extended values, with their neighbours.
        const int q = 100 + static_cast<int>(random() % 900);
        const int k = static_cast<int>(random() % 61) - 30;
        const char* tail = n % 5 < 4 ? test::HalfTails[n % 5] : "499999999999999";
        std::snprintf(text, sizeof text, "%d.%02d%se%d", q / 100, q % 100, tail, k);
        test::AddNeighbours(values, std::strtod(text, nullptr), 1, test::Signs::Both);
        test::AddNeighbours(values, std::strtold(text, nullptr), 1);
    }
    // Carries into a fourth digit, exponents at two digits' bound, powers
    // of ten and of two, and the ends of the range.
    for (int k = -110; k <= 110; ++k) {
        for (const char* mantissa : {"9.995", "9.99499999999999999", "1", "1.005"}) {
            std::snprintf(text, sizeof text, "%se%d", mantissa, k);
            test::AddNeighbours(values, std::strtod(text, nullptr), 1, test::Signs::Both);
        }
    }
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
    for (double v : {0.0, -0.0, DBL_TRUE_MIN, DBL_MIN, DBL_MAX, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        values.push_back(v);
    }
    for (long double v : {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 18446744073709551615.0L, 9223372036854775808.0L,
                          std::numeric_limits<long double>::infinity()}) {
        values.push_back(v);
        values.push_back(-v);
    }
    return values;
}

TEST(ExponentField, NearEveryKindOfRoundingBoundary) {
    std::mt19937_64 random(59);
    const std::vector<long double> values = ExponentBoundaryValues(random, Draws());
    for (char separator : {'.', ','}) {
        for (long double v : values) {
            // A value that a double holds goes in as one, as the row's P.
            const double d = static_cast<double>(v);
            if (static_cast<long double>(d) == v || std::isnan(v)) {
                const std::string mismatch = ExponentMismatch(d, EighteenDigitRoute, separator);
                ASSERT_EQ(mismatch, "");
            }
            const std::string mismatch = ExponentMismatch(v, EighteenDigitRoute, separator);
            ASSERT_EQ(mismatch, "");
        }
    }
}

TEST(ExponentField, ReportTexts) {
    struct Case {
        long double value;
        const char* text;
    };
    for (const Case& c : {Case{-1.54e-13L, "-1.54E-13"}, Case{0.0L, "0.00E+00"}, Case{861.0L, "8.61E+02"},
                          Case{-7170.0L, "-7.17E+03"}, Case{1e100L, "1.00E+100"}, Case{999.5L, "1.00E+03"},
                          Case{1e-100L, "1.00E-100"}}) {
        char text[Room];
        EXPECT_EQ(std::string(text, WriteExponentField3(text, c.value, '.')), c.text);
        EXPECT_EQ(std::string(text, WriteExponentField3(text, static_cast<double>(c.value), '.')), c.text);
    }
    char text[Room];
    EXPECT_EQ(std::string(text, WriteExponentField3(text, 12345.0, ',')), "1,23E+04");
}


// A column's memo hands back its last text when the digits, the sign and
// the separator are the same; a column written through one memo must read
// as if every field were built afresh, whatever comes between: a value that
// rounds alike, another sign of the same digits (and -0 for 0), a value the
// word writer leaves to the formatter, another separator.
template <class L>
std::string MemoMismatch(const std::vector<double>& column, const std::vector<char>& separators) {
    FixedFieldMemo memo;
    for (std::size_t i = 0; i < column.size(); ++i) {
        const char separator = separators[i % separators.size()];
        char remembered[Room];
        char afresh[Room];
        const std::size_t length =
            WriteFixedFieldWide<L::Precision, L::Digits, L::Width>(remembered, column[i], separator, memo);
        const std::size_t expected =
            WriteFixedFieldWide<L::Precision, L::Digits, L::Width>(afresh, column[i], separator);
        if (length != expected || std::memcmp(remembered, afresh, length) != 0) {
            std::ostringstream what;
            what << i << ": \"" << std::string(remembered, length) << "\" expected \"" << std::string(afresh, expected)
                 << "\"";
            return what.str();
        }
    }
    return {};
}

TEST(FixedFieldWide, ColumnMemoGivesTheTextsBuiltAfresh) {
    std::mt19937_64 random(11);
    std::vector<double> column = {0.0,   -0.0,  0.04,    -0.04, 0.05,  -0.05, 1261.34, 1261.36, -1261.36,
                                  1e300, 1261.36, NAN,   1261.36, -0.0, 999999.9, 0.0,   -1e-320, 1e-320};
    // A slowly changing column, as the velocities are, crossing zero.
    for (int k = 0; k < 20000; ++k) column.push_back(-5.0 + k * 0.000512 + (random() % 3) * 1e-9);
    for (int k = 0; k < 2000; ++k) column.push_back(std::ldexp(static_cast<double>(random() % 2000000) - 1e6, -(int)(random() % 40)));
    for (const std::vector<char>& separators : {std::vector<char>{'.'}, std::vector<char>{'.', ',', ','}}) {
        ForEachLayout([&](auto layout) {
            using L = decltype(layout);
            EXPECT_EQ(MemoMismatch<L>(column, separators), "")
                << L::Precision << "," << L::Digits << "," << L::Width;
        });
    }
}

}  // namespace
}  // namespace vantrel
