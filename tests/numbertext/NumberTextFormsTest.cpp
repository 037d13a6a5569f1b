// The formatter takes its 18 digits from the program's generator; with the
// C library's digits in their place every text must stay the same, in every
// form and for doubles handed over directly as for extended values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "DigitProof.h"
#include "numbertext/NumberText.h"
#include "numbertext/detail/ExtendedLayout.h"
#include "numbertext/detail/NumberWriters.h"
#include "reference/PrintfDigits.h"

namespace vantrel {
namespace {

constexpr NumberStyle Dot{'.'};

double RandomDouble(std::mt19937_64& random) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct FormSetting {
    NumberForm form;
    int precision;
    int digits;
};

// The report's settings, the unit switch's, and the extremes of both.
constexpr FormSetting Settings[] = {
    {NumberForm::Exponent, 3, 2}, {NumberForm::Fixed, 6, 3},  {NumberForm::Fixed, 7, 1},
    {NumberForm::Fixed, 10, 5},   {NumberForm::General, 15, 0}, {NumberForm::Fixed, 18, 18},
    {NumberForm::Exponent, 18, 4}, {NumberForm::General, 2, 3}, {NumberForm::Fixed, 2, 0},
};

TEST(NumberTextForms, LibraryDigitsGiveTheSameTexts) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> scale(-30, 30);
    for (int n = 0; n < 30000; ++n) {
        // Report-like magnitudes, and any extended value at all.
        const long double v = n % 2 == 0 ? std::ldexp(static_cast<long double>(scale(random)), static_cast<int>(scale(random)))
                                         : test::RandomExtended(random);
        for (const FormSetting& s : Settings) {
            ASSERT_EQ(FormatNumber(v, s.form, s.precision, s.digits, Dot),
                      detail::FormatNumber(v, s.form, s.precision, s.digits, Dot, reference::PrintfDigits))
                << static_cast<double>(v);
        }
    }
}

// A pseudo-denormal (biased exponent 0 with the integer bit set) has the
// value the processor gives it: -2^-16382 in that form is the smallest
// normal number, not -0. Found by the number-format fuzz harness.
TEST(NumberTextForms, PseudoDenormalsPrintTheirValue) {
    const long double smallest = detail::ExtendedOf({detail::IntegerBit, 0, true});
    for (const NumberForm form : {NumberForm::General, NumberForm::Exponent, NumberForm::Fixed}) {
        EXPECT_EQ(FormatNumber(smallest, form, 15, 0, Dot), FormatNumber(-LDBL_MIN, form, 15, 0, Dot));
    }
    EXPECT_EQ(NumberToText(smallest, Dot), "-3.36210314311209E-4932");
    const long double other = detail::ExtendedOf({detail::IntegerBit | 12345, 0, false});
    EXPECT_EQ(NumberToText(other, Dot), NumberToText(detail::ExtendedOf({detail::IntegerBit | 12345, 1, false}), Dot));
}

TEST(NumberTextForms, DoublesHandedOverDirectlyAsExtendedValues) {
    // Every class of double: normal, subnormal, zero of either sign,
    // infinities, quiet and signalling NaNs.
    std::mt19937_64 random(23);
    std::vector<double> values = {0.0, -0.0, DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MAX, 4.95, -1.5,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::signaling_NaN()};
    for (int n = 0; n < 20000; ++n) values.push_back(RandomDouble(random));
    for (int n = 0; n < 2000; ++n) {
        std::uint64_t bits = random() & ((std::uint64_t{1} << 52) - 1);  // subnormal
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (double v : values) {
        for (const FormSetting& s : Settings) {
            char direct[MaxNumberText];
            const std::string text(direct, WriteNumber(direct, v, s.form, s.precision, s.digits, Dot));
            ASSERT_EQ(text, FormatNumber(static_cast<long double>(v), s.form, s.precision, s.digits, Dot)) << v;
        }
        char field[255];
        ASSERT_EQ(std::string(field, WriteFixedRight(field, 8, 3, v, Dot)), FormatFixedRight(8, 3, v, Dot));
    }
}

TEST(NumberTextForms, RightAlignedFieldIsTheFixedTextPadded) {
    // The field works out its text's length before writing it: every form
    // the fixed text can take (fixed, exponent notation, zero, words) at
    // every width and number of decimals must come out padded as the text
    // itself is long.
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> logarithm(-25, 25);
    std::vector<double> values = {0.0, -0.0, 5.0, -1.5, 999999.6, 1e15, -1e-30, DBL_MAX, DBL_TRUE_MIN,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (int n = 0; n < 400; ++n) {
        const double v = std::pow(10.0, logarithm(random));
        values.push_back(n % 2 == 0 ? v : -v);
        values.push_back(RandomDouble(random));
    }
    for (double v : values) {
        for (int width = 0; width <= 40; ++width) {
            for (int digits = 0; digits <= 20; digits += (digits < 6 ? 1 : 7)) {
                std::string expected = FormatNumber(static_cast<long double>(v), NumberForm::Fixed, width, digits, Dot);
                if (expected.size() >= 3 && expected.size() < static_cast<std::size_t>(width)) {
                    expected.insert(0, static_cast<std::size_t>(width) - expected.size(), ' ');
                }
                ASSERT_EQ(FormatFixedRight(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(digits), v, Dot),
                          expected)
                    << v << " width " << width << " digits " << digits;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel
