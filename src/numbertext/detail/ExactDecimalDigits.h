#pragma once
#include <cstdint>

namespace vantrel::detail {

// The magnitude of a finite, nonzero extended value with 18 significant
// decimal digits, correctly rounded (ties to even):
// magnitude ~ 0.d1 d2 ... d18 x 10^exponent, d1 not 0.
struct Digits18 {
    char digits[18];  // '0'..'9', not NUL-terminated
    int exponent;
};

// The same 18 digits as one integer: digits is d1 d2 ... d18, in
// [10^17, 10^18). The formatter rounds this further without writing it out.
struct DecimalSignificand {
    std::uint64_t digits;
    int exponent;
};

// A finite, nonzero extended magnitude by its fields, the way the
// formatter hands values over: as integers, without x87 stores and loads.
struct ExtendedMagnitude {
    std::uint64_t significand;  // with the explicit integer bit
    int biasedExponent;         // 0 for subnormals
};

// ExactDecimalDigits18(0.125L) gives "125000000000000000", exponent 0.
// Integer arithmetic only: raises no floating-point flag and ignores the
// rounding mode. Gives the same digits as the C library's exact conversion
// under rounding to nearest.
Digits18 ExactDecimalDigits18(long double magnitude);
DecimalSignificand ExactDecimalSignificand(ExtendedMagnitude magnitude);

// The route the generator falls back to when its scaled approximation lies
// too close to a rounding boundary to decide: the scaled value as an exact
// fraction of big integers. Slow; callable on its own so that it can be
// checked on its own.
Digits18 ExactDecimalDigits18BigInteger(long double magnitude);

// Where a formatter takes its 18 digits from: ExactDecimalSignificand, or
// the C library's conversion that the tests and benchmarks hold it to.
using DigitGenerator = DecimalSignificand (*)(ExtendedMagnitude magnitude);

}  // namespace vantrel::detail
