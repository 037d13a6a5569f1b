#pragma once
// The program's number text: every number of the report, of the input
// fields and of the unit switch is written and read here, exactly, with
// the decimal separator the caller passes. Nothing here reads a
// program-wide setting, so any thread may format and parse at once.
// The machinery behind these functions is in detail/.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// How numbers are written and read: the decimal separator of the user's
// regional settings, or "." for files meant to read the same everywhere.
struct NumberStyle {
    char decimalSeparator = '.';
};

// StyleFromSetting(",").decimalSeparator == ','; a setting of more than
// one character (as some locales have) gives ".".
NumberStyle StyleFromSetting(std::string_view separatorSetting);

// A text written with "." in the style's separator, for default field
// texts: WithSeparator("5.0", {','}) == "5,0".
std::string WithSeparator(std::string_view textWithFullStop, NumberStyle style);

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
// digits or `decimals` decimal places, halves away from zero:
// ToDecimalDigits(2.675, 7, 2) gives "267", exponent 1.
DecimalDigits ToDecimalDigits(long double value, int precision, int decimals);

// FormatNumber(12345.678, NumberForm::Exponent, 3, 2, {}) == "1.23E+04"
// FormatNumber(0.125, NumberForm::Fixed, 7, 2, {','}) == "0,13"
std::string FormatNumber(long double value, NumberForm form, int precision, int digits, NumberStyle style);

// The general form with 15 digits: NumberToText(0.00001, {}) == "1E-5".
std::string NumberToText(long double value, NumberStyle style);

// A fixed-form field padded on the left to `width`:
// FormatFixedRight(6, 2, 5.0, {}) == "  5.00".
std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, NumberStyle style);

// Text to number at working precision: blanks, optional sign, digits with
// an optional separator, optional exponent (E or e, optional sign,
// digits), blanks. Never raises a floating-point fault: a value beyond the
// extended range is a failure.
// ParseNumber("  5.0  ", {}) == 5; ParseNumber("1e", {}) == 1;
// ParseNumber("5,0", {}) fails; ParseNumber("5,0", {','}) == 5.
std::optional<long double> ParseNumber(std::string_view text, NumberStyle style);

// The shortest text that ParseNumber, in the same style, reads back to the
// same double (after rounding its extended value to double): a value found
// by a search is handed on as this text, so that typing it reproduces the
// run to the last bit. Empty for an infinity or a NaN.
// ShortestText(0.002, {','}) == "0,002"; ShortestText(1e-5, {}) == "1e-05".
std::string ShortestText(double value, NumberStyle style);

// A value rounded to `digits` significant digits for a message, in the
// shorter of the fixed and exponent forms, trailing zeros dropped:
// SignificantText(0.0016384451, 5, {','}) == "0,0016384".
std::string SignificantText(double value, int digits, NumberStyle style);

// The longest text of a number: a sign, 18 integer digits, the separator
// and 18 decimals.
inline constexpr std::size_t MaxNumberText = 38;

// The texts of FormatNumber and FormatFixedRight written at `out`, which
// has room for MaxNumberText characters (and for `width` in a field wider
// than that); each returns the length. The report builds its lines this
// way, with no string of its own for each number.
std::size_t WriteNumber(char* out, long double value, NumberForm form, int precision, int digits,
                        NumberStyle style);
// The same for a double, taken to extended precision exactly.
std::size_t WriteNumber(char* out, double value, NumberForm form, int precision, int digits, NumberStyle style);
std::size_t WriteFixedRight(char* out, std::uint8_t width, std::uint8_t digits, double value, NumberStyle style);

}  // namespace vantrel
