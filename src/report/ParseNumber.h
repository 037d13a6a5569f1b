#pragma once
#include <optional>
#include <string_view>

namespace vantrel {

// Text to number at working precision, with the program's decimal
// separator: blanks, optional sign, digits with an optional separator,
// optional exponent (E or e, optional sign, digits), blanks.
// ParseNumber("  5.0  ") == 5; ParseNumber("1e") == 1; ParseNumber("5,0") fails.
// Never raises a floating-point fault: a value beyond the extended range
// is a failure.
std::optional<long double> ParseNumber(std::string_view text);

// The same with the decimal separator given instead of the program's.
std::optional<long double> ParseNumber(std::string_view text, char separator);

}  // namespace vantrel
