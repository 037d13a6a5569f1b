#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "report/ExactDecimalDigits.h"

namespace vantrel {

enum class NumberForm { General, Exponent, Fixed };

// A value reduced to at most 18 significant decimal digits:
// value = 0.d1d2d3... x 10^exponent. exponent 32767 marks an infinity,
// -32768 a NaN; digitString is empty for zero.
struct DecimalDigits {
    std::int16_t exponent = 0;
    bool negative = false;
    char digitString[19] = {};  // NUL-terminated, at most 18 digits
    int length = 0;             // number of digits in digitString
};

// Rounds to 18 significant digits (ties to even), then to `precision`
// digits or `decimals` decimal places, halves away from zero.
DecimalDigits ToDecimalDigits(long double value, int precision, int decimals,
                              DigitGenerator generator = ExactDecimalSignificand);

// FormatNumber(12345.678, Exponent, 3, 2) == "1.23E+04"
// FormatNumber(0.125, Fixed, 7, 2) == "0.13"
std::string FormatNumber(long double value, NumberForm form, int precision, int digits,
                         DigitGenerator generator = ExactDecimalSignificand);

// The general form with 15 digits: NumberToText(0.00001) == "1E-5".
std::string NumberToText(long double value);

// A fixed-form field padded on the left to `width`:
// FormatFixedRight(6, 2, 5.0) == "  5.00".
std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value,
                             DigitGenerator generator = ExactDecimalSignificand);

// The longest text of a number: a sign, 18 integer digits, the separator
// and 18 decimals.
inline constexpr std::size_t MaxNumberText = 38;

// The texts of FormatNumber and FormatFixedRight written at `out`, which
// has room for MaxNumberText characters (and for `width` in a field wider
// than that); each returns the length. The report builds its lines this
// way, with no string of its own for each number.
std::size_t WriteNumber(char* out, long double value, NumberForm form, int precision, int digits,
                        DigitGenerator generator = ExactDecimalSignificand);
// The same for a double, taken to extended precision exactly.
std::size_t WriteNumber(char* out, double value, NumberForm form, int precision, int digits,
                        DigitGenerator generator = ExactDecimalSignificand);
std::size_t WriteFixedRight(char* out, std::uint8_t width, std::uint8_t digits, double value,
                            DigitGenerator generator = ExactDecimalSignificand);

}  // namespace vantrel
