#pragma once
#include "numbertext/detail/ExactDecimalDigits.h"

namespace vantrel::detail {

// How a number's digits are found. The program's route takes most report
// numbers straight from their binary value (the direct roundings) and the
// rest from its 18-digit generator; tests and benchmarks name another
// generator, or turn the direct roundings off, to hold each piece to the
// one it stands in for.
struct DigitRoute {
    DigitGenerator generate = ExactDecimalSignificand;
    bool directRoundings = true;
};

inline constexpr DigitRoute ProgramDigits{};

// Every digit from the generator: what the direct roundings stand in for.
inline constexpr DigitRoute GeneratorDigits{ExactDecimalSignificand, false};

}  // namespace vantrel::detail
