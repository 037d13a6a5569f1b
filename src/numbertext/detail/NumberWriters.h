#pragma once
// The number text's entry points with the digit route named: the public
// functions of NumberText.h take the program's route.
#include <string>

#include "numbertext/NumberText.h"
#include "numbertext/detail/DigitRoute.h"

namespace vantrel::detail {

DecimalDigits ToDecimalDigits(long double value, int precision, int decimals, DigitRoute route);
std::string FormatNumber(long double value, NumberForm form, int precision, int digits, NumberStyle style,
                         DigitRoute route);
std::string FormatFixedRight(std::uint8_t width, std::uint8_t digits, double value, NumberStyle style,
                             DigitRoute route);
std::size_t WriteNumber(char* out, long double value, NumberForm form, int precision, int digits,
                        NumberStyle style, DigitRoute route);
std::size_t WriteNumber(char* out, double value, NumberForm form, int precision, int digits, NumberStyle style,
                        DigitRoute route);
std::size_t WriteFixedRight(char* out, std::uint8_t width, std::uint8_t digits, double value, NumberStyle style,
                            DigitRoute route);

}  // namespace vantrel::detail
