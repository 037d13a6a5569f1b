#include "reference/PrintfDigits.h"

#include <cstdio>
#include <cstdlib>

#include "numbertext/detail/ExtendedLayout.h"

namespace vantrel::reference {

detail::Digits18 ExactDecimalDigits18Printf(long double magnitude) {
    // The C library reads a pseudo-denormal (biased exponent 0, integer bit
    // set) without its integer bit; the processor, and the program, read it
    // as the normal number of the same significand at the smallest
    // exponent, which is what is printed here.
    const detail::ExtendedFields fields = detail::FieldsOf(magnitude);
    if (fields.biasedExponent == 0 && (fields.significand & detail::IntegerBit) != 0) {
        magnitude = detail::ExtendedOf({fields.significand, 1, fields.negative});
    }
    // The point printf writes is the locale's (possibly several bytes), so
    // the digits are picked out by their character class, not position.
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", magnitude);

    detail::Digits18 result{};
    const char* p = text;
    while (*p != '\0' && (*p < '0' || *p > '9')) ++p;
    int count = 0;
    while (*p != '\0' && count < 18) {
        if (*p >= '0' && *p <= '9') result.digits[count++] = *p;
        ++p;
    }
    while (*p != '\0' && *p != 'e') ++p;
    // d1.d2...d18 x 10^e is 0.d1d2...d18 x 10^(e + 1).
    result.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    return result;
}

detail::DecimalSignificand ExactDecimalSignificandPrintf(detail::ExtendedMagnitude magnitude) {
    const long double value = detail::ExtendedOf({magnitude.significand, magnitude.biasedExponent, false});
    const detail::Digits18 text = ExactDecimalDigits18Printf(value);
    std::uint64_t digits = 0;
    for (char c : text.digits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    return {digits, text.exponent};
}

}  // namespace vantrel::reference
