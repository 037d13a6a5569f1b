#pragma once
#include <cstdint>

#include "numbertext/detail/ExactDecimalDigitsTable.h"
#include "numbertext/detail/ExtendedLayout.h"

namespace vantrel::detail {

// The digits that the formatter's rounding step keeps: `digits` holds
// `length` decimal digits, the first not 0 (trailing zeros not yet
// dropped), and the value is about 0.digits x 10^exponent.
struct KeptDigits {
    std::uint64_t digits;
    int length;
    int exponent;
};

namespace direct_rounding {

using Wide = unsigned __int128;

inline constexpr int MostDigits = 16;        // beyond, the 18-digit tie rule differs
inline constexpr int MostDecimalShift = 27;  // 5^27 is the largest power below 2^63

inline constexpr auto PowersOfFive = [] {
    struct Table {
        std::uint64_t value[MostDecimalShift + 1];
    } table{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : table.value) {
        p = power;
        power *= 5;
    }
    return table;
}();

inline constexpr auto PowersOfTen = [] {
    struct Table {
        std::uint64_t value[19];
    } table{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : table.value) {
        p = power;
        power *= 10;
    }
    return table;
}();

// RoundDirectly's case t = r - 1 - k < 0 (see there), with k the estimate
// of floor(log10 v), at most one below it.
inline bool RoundLeftOfThePoint(std::uint64_t significand, int binaryExponent, int precision, int decimals, int r,
                                int k, KeptDigits& kept) {
    const int j = k + 1 - r;  // Y = v / 10^j
    const int shift = -binaryExponent;
    if (shift < 0 || shift > 63 || j > 18) return false;
    // Y >= 10^(r - 1) >= 1 keeps B within the significand; the test only
    // guards the shift.
    if (PowersOfTen.value[j] > (significand >> shift)) return false;
    std::uint64_t B = PowersOfTen.value[j] << shift;
    std::uint64_t q = significand / B;
    std::uint64_t remainder = significand - q * B;
    if (q >= PowersOfTen.value[r]) {
        // v reaches 10^(k + 1). With as many digits kept, Y is a tenth of
        // this one (10 B stays below the significand); with one more kept
        // (bounded by the decimals, not by the precision), Y is this one.
        const bool boundByDecimals = k + 1 + decimals < precision;
        ++k;
        if (boundByDecimals) {
            if (++r > MostDigits) return false;
        } else {
            const std::uint64_t next = q / 10;
            remainder += (q - next * 10) * B;
            q = next;
            B *= 10;
        }
    }
    const std::uint64_t U = PowersOfTen.value[18 - r];
    // rem < B < 2^64 and U < 10^18: both sides stay below 2^127.
    const bool up = static_cast<Wide>(remainder) * (2 * U) >= static_cast<Wide>(U - 1) * B;
    kept.digits = q + (up ? 1 : 0);
    kept.length = r;
    kept.exponent = k + 1;
    if (kept.digits == PowersOfTen.value[r]) {
        kept.digits = 1;
        kept.length = 1;
        ++kept.exponent;
    }
    return true;
}

}  // namespace direct_rounding

// The rounding step straight from the binary value, for the common case:
// 1 to 16 digits kept, lying within 27 decimal places of the value's first
// digit or left of the point of a value below 2^64, of a normal extended
// value. It keeps the same digits as rounding
// the exact value to 18 digits (ties to even) and then to `length` digits
// (halves up), without forming the 18 digits. Returns false, having set
// nothing, for any other case, which the 18-digit route then takes.
// Integer arithmetic only; inline, as it runs for most numbers of a report.
//
// With k = floor(log10 v) and r digits to keep, Y = v x 10^(r - 1 - k) has
// r integer digits q. The 18-digit string is X = Y x U rounded to even,
// U = 10^(18 - r), and it is rounded up at digit r when its dropped part
// reaches U / 2. For r <= 16, U / 2 is even, so the tie of X at
// qU + U/2 - 1/2 goes up too: the digits are q + 1 exactly when the
// fraction f of Y has 2 f U >= U - 1. A carry of the 18-digit rounding into
// a 19th digit ends, both ways, in the single digit 1 one place higher.
//
// Kept digits left of the point (t < 0: the pressures and gradients of a
// report above 1000) make Y = significand / B with B = 10^-t x 2^-binaryExponent
// below 2^64, so one division gives q and the exact fraction.
inline bool RoundDirectly(std::uint64_t significand, int biasedExponent, int precision, int decimals,
                          KeptDigits& kept) {
    // Subnormals go the 18-digit way, which reads them as the C library does.
    if (biasedExponent == 0 || biasedExponent == ExtendedSpecialExponent || (significand >> 63) == 0) return false;
    const int binaryExponent = biasedExponent - ExtendedBias - 63;  // v = significand x 2^binaryExponent
    // floor(log10 v) is this or one more: the table's script checks the
    // estimate for every exponent.
    int k = static_cast<int>((static_cast<std::int64_t>(binaryExponent + 63) * digits::Log10Of2Q32) >> 32);

    for (int attempt = 0; attempt < 2; ++attempt) {
        const int r = k + 1 + decimals < precision ? k + 1 + decimals : precision;
        if (r < 1 || r > direct_rounding::MostDigits) return false;
        const int t = r - 1 - k;
        if (t < 0) return direct_rounding::RoundLeftOfThePoint(significand, binaryExponent, precision, decimals, r, k, kept);
        if (t > direct_rounding::MostDecimalShift) return false;

        // Y = significand x 5^t x 2^(binaryExponent + t), exactly. Y < 10^17
        // and the product is at least 2^63, so the binary point lies
        // between bit 7 and bit 126.
        const direct_rounding::Wide product = static_cast<direct_rounding::Wide>(significand) * direct_rounding::PowersOfFive.value[t];
        const int s = -(binaryExponent + t);
        const std::uint64_t q = static_cast<std::uint64_t>(product >> s);
        if (q >= direct_rounding::PowersOfTen.value[r]) {
            ++k;  // v reaches 10^(k + 1)
            continue;
        }
        const direct_rounding::Wide fraction = product & ((static_cast<direct_rounding::Wide>(1) << s) - 1);

        // 2 f U against U - 1, with f to 64 bits: in units of 2^-64 the
        // truncated product lies less than 2U below the exact one.
        const std::uint64_t U = direct_rounding::PowersOfTen.value[18 - r];
        const std::uint64_t top = s <= 64 ? static_cast<std::uint64_t>(fraction << (64 - s))
                                          : static_cast<std::uint64_t>(fraction >> (s - 64));
        const bool exact = s <= 64 || (fraction & ((static_cast<direct_rounding::Wide>(1) << (s - 64)) - 1)) == 0;
        const direct_rounding::Wide scaled = static_cast<direct_rounding::Wide>(top) * (2 * U);
        const direct_rounding::Wide threshold = static_cast<direct_rounding::Wide>(U - 1) << 64;
        bool up;
        if (scaled >= threshold) {
            up = true;
        } else if (exact || scaled + 2 * U <= threshold) {
            up = false;
        } else {
            return false;  // too close to call on 64 bits
        }

        kept.digits = q + (up ? 1 : 0);
        kept.length = r;
        kept.exponent = k + 1;
        if (kept.digits == direct_rounding::PowersOfTen.value[r]) {
            kept.digits = 1;
            kept.length = 1;
            ++kept.exponent;
        }
        return true;
    }
    return false;
}

}  // namespace vantrel::detail
