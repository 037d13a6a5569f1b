#pragma once
#include <cstdint>

#include "numbertext/detail/DirectRounding.h"

namespace vantrel::detail {

namespace direct_rounding {

// The decimal digits of n < 10^17, none for 0.
inline int DigitCountOf(std::uint64_t n) {
    const int estimate = ((64 - __builtin_clzll(n | 1)) * 1233) >> 12;  // 1233 / 4096 ~ log10 2
    return estimate + (n >= PowersOfTen.value[estimate] ? 1 : 0);
}

}  // namespace direct_rounding

// The fixed form of a double with 1 to 3 decimals whose scaled value
// Y = v x 10^Digits lies below 10^precision, precision at most 7: the
// report's columns. Y = m x 10^Digits x 2^-s is exact in 64 bits, and the
// 18-digit route keeps floor(Y) + 1 exactly when the fraction f of Y has
// 2 f U >= U - 1, U = 10^(18 - r), r the integer digits of Y (as
// RoundDirectly shows; r = 0 covers every Y below 1, as f < 0.1 never
// reaches the bound). Sets `scaled` to the kept digits as one integer
// (|v| x 10^Digits rounded), or returns false, having set nothing, for a
// value too large for the precision, an infinity or a NaN.
template <int Digits>
inline bool RoundFixedDirectly(std::uint64_t bits, int precision, std::uint64_t& scaled) {
    static_assert(Digits >= 1 && Digits <= 3, "m x 10^Digits must stay below 2^63");
    using direct_rounding::PowersOfTen;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const int s = 1075 - exponent;  // |v| = m x 2^-s
    if (exponent == 0 || s > 63) {
        // |v| < 2^-11, zeros and subnormals too: |v| x 10^Digits < 0.49
        // keeps no digit.
        scaled = 0;
        return true;
    }
    if (s < 1) return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    constexpr std::uint64_t Unit = PowersOfTen.value[Digits];
    const std::uint64_t product = m * Unit;
    const std::uint64_t q = product >> s;
    if (q >= PowersOfTen.value[precision]) return false;
    const std::uint64_t fraction = product & ((std::uint64_t{1} << s) - 1);
    // The bound 1/2 - 1/(2U) lies within 2^-37 of the half for U >= 10^11,
    // so only a fraction that close below the half needs the exact test.
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    bool up = fraction >= half;
    if (!up && s > 37 && half - fraction <= std::uint64_t{1} << (s - 37)) [[unlikely]] {
        const std::uint64_t U = PowersOfTen.value[18 - direct_rounding::DigitCountOf(q)];
        up = static_cast<direct_rounding::Wide>(fraction) * (2 * U) >=
             (static_cast<direct_rounding::Wide>(U - 1) << s);
    }
    scaled = q + (up ? 1 : 0);
    return true;
}

}  // namespace vantrel::detail
