#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "report/ExactDecimalDigits.h"

namespace vantrel {

Digits18 ExactDecimalDigits18Printf(long double magnitude) {
    // glibc prints the exact binary value, rounded to nearest with ties to
    // even under the default rounding mode, using integer arithmetic only.
    // The point it writes is the locale's (possibly several bytes), so the
    // digits are picked out by their character class rather than position.
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", magnitude);

    Digits18 result{};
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

namespace {

long double ValueOf(ExtendedMagnitude magnitude) {
    unsigned char raw[sizeof(long double)] = {};
    const std::uint16_t exponent = static_cast<std::uint16_t>(magnitude.biasedExponent);
    std::memcpy(raw, &magnitude.significand, 8);
    std::memcpy(raw + 8, &exponent, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

}  // namespace

DecimalSignificand ExactDecimalSignificandPrintf(ExtendedMagnitude magnitude) {
    const Digits18 text = ExactDecimalDigits18Printf(ValueOf(magnitude));
    std::uint64_t digits = 0;
    for (char c : text.digits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    return {digits, text.exponent};
}

}  // namespace vantrel
