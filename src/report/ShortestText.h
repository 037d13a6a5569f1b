#pragma once
#include <string>

namespace vantrel {

// The shortest text of a double that this program's ParseNumber, with the
// given decimal separator, reads back to the same double (after rounding
// its extended value to double). A value found by a search is handed on as
// this text, so that typing the text reproduces the run to the last bit.
//   ShortestText(0.002, ',') == "0,002";  ShortestText(1e-5, '.') == "1e-05"
// Empty for an infinity or a NaN, which no text reads back to.
std::string ShortestText(double value, char separator);

// A value rounded to `digits` significant digits for a message, in the
// shorter of the fixed and exponent forms, trailing zeros dropped.
//   SignificantText(0.0016384451, 5, ',') == "0,0016384";  SignificantText(2e-7, 3, '.') == "2e-07"
std::string SignificantText(double value, int digits, char separator);

}  // namespace vantrel
