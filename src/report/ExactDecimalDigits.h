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
// Integer arithmetic only: raises no floating-point flag and ignores the
// rounding mode. Gives the same digits as the C library's exact conversion
// under rounding to nearest.
Digits18 ExactDecimalDigits18(long double magnitude);

// The route the generator falls back to when its scaled approximation lies
// too close to a rounding boundary to decide: the scaled value as an exact
// fraction of big integers. Slow; callable on its own so that it can be
// checked on its own.
Digits18 ExactDecimalDigits18BigInteger(long double magnitude);

// The same digits from the C library's printf("%.17Le"): the form the
// generator replaced, about ten times slower, kept as the reference that
// the generator is proven against and measured beside.
Digits18 ExactDecimalDigits18Printf(long double magnitude);

}  // namespace vantrel
