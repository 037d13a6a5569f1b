#include "report/ParseNumber.h"

#include <cfenv>
#include <cmath>

#include "report/DecimalSeparator.h"
#include "report/PowerOfTen.h"

namespace vantrel {

namespace {

// An exponent stops taking digits once it reaches this value; the digit
// that got it there is the last one allowed.
constexpr int ExponentDigitLimit = 500;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text has been read: mantissa digits accumulated as an integer, scaled
// by 10^scale. Returns nothing when the magnitude leaves the extended range.
std::optional<long double> Scale(long double mantissa, long long scale) {
    if (mantissa == 0.0L) return mantissa;  // 0 x 10^k is 0 for any k
    if (std::isinf(mantissa)) return std::nullopt;
    if (scale >= 0) {
        // A nonzero mantissa is at least 1, so a power beyond the range
        // can only overflow.
        if (scale > MaxExtendedPowerOfTen) return std::nullopt;
        const long double value = mantissa * PowerOfTen(static_cast<int>(scale));
        if (std::isinf(value)) return std::nullopt;
        return value;
    }
    // A divisor beyond the range is applied in parts; by then the quotient
    // is deep in the subnormals, where the extra rounding is immaterial.
    long double value = mantissa;
    long long remaining = -scale;
    while (remaining > 0 && value != 0.0L) {
        const int step = remaining > MaxExtendedPowerOfTen ? MaxExtendedPowerOfTen
                                                           : static_cast<int>(remaining);
        value = value / PowerOfTen(step);
        remaining -= step;
    }
    return value;
}

std::optional<long double> Parse(std::string_view text, char separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Integer and fraction digits form one integer, in the order written.
    long double mantissa = 0.0L;
    long long fractionDigits = 0;
    bool sawMantissa = false;
    while (i < n && IsDigit(text[i])) {
        mantissa = mantissa * 10.0L + static_cast<long double>(text[i] - '0');
        sawMantissa = true;
        ++i;
    }
    if (i < n && text[i] == separator) {
        sawMantissa = true;
        ++i;
        while (i < n && IsDigit(text[i])) {
            mantissa = mantissa * 10.0L + static_cast<long double>(text[i] - '0');
            ++fractionDigits;
            ++i;
        }
    }
    if (!sawMantissa) return std::nullopt;

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(text[i])) {
            if (exponent >= ExponentDigitLimit) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    std::optional<long double> value = Scale(mantissa, exponent - fractionDigits);
    if (value && negative) *value = -*value;
    return value;
}

}  // namespace

std::optional<long double> ParseNumber(std::string_view text) { return ParseNumber(text, DecimalSeparator()); }

std::optional<long double> ParseNumber(std::string_view text, char separator) {
    // Callers run with fault-checked flags: an overflow or underflow here
    // is an answer (failure or a tiny value), not a fault of theirs, so the
    // caller's flags and trap masks come back untouched.
    std::fenv_t callerEnvironment;
    std::feholdexcept(&callerEnvironment);
    const std::optional<long double> value = Parse(text, separator);
    // The arithmetic must be finished before the flags are put back.
    asm volatile("" : : "m"(value) : "memory");
    std::fesetenv(&callerEnvironment);
    return value;
}

}  // namespace vantrel
