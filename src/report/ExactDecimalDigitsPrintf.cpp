#include <cstdio>
#include <cstdlib>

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

}  // namespace vantrel
