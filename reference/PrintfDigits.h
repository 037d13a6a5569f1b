#pragma once
#include "numbertext/detail/DigitRoute.h"
#include "numbertext/detail/ExactDecimalDigits.h"

namespace vantrel::reference {

// The 18 digits from the C library's printf("%.17Le"), which prints the
// exact binary value rounded to nearest with ties to even: the conversion
// the program's generator replaced, and is proven against.
detail::Digits18 ExactDecimalDigits18Printf(long double magnitude);
detail::DecimalSignificand ExactDecimalSignificandPrintf(detail::ExtendedMagnitude magnitude);

// The number writers with every digit from the C library.
inline constexpr detail::DigitRoute PrintfDigits{ExactDecimalSignificandPrintf, false};

}  // namespace vantrel::reference
