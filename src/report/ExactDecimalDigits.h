#pragma once

namespace vantrel {

// The magnitude of a finite, nonzero extended value with 18 significant
// decimal digits, correctly rounded (ties to even):
// magnitude ~ 0.d1 d2 ... d18 x 10^exponent, d1 not 0.
struct Digits18 {
    char digits[18];  // '0'..'9', not NUL-terminated
    int exponent;
};

// ExactDecimalDigits18(0.125L) gives "125000000000000000", exponent 0.
// Raises no floating-point flag.
Digits18 ExactDecimalDigits18(long double magnitude);

}  // namespace vantrel
