#pragma once
// The report row's number fields, written with whole-word stores: the
// digits of a field come from one word (DigitBytes), and the field goes out
// in one eight-byte store. The texts are those of WriteFixedRight and
// WriteNumber, which every case these writers do not take goes to.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numbertext/NumberText.h"
#include "numbertext/detail/DigitBytes.h"
#include "numbertext/detail/DigitPairs.h"
#include "numbertext/detail/DirectFixedRounding.h"
#include "numbertext/detail/DirectRounding.h"
#include "numbertext/detail/ExtendedLayout.h"

namespace vantrel::detail {

// Room a wide writer needs at `out`, whatever the length it returns.
inline constexpr std::size_t WideFieldRoom = 8;

// The last text a fixed field of a table column was given: the next row's
// value in that column often keeps the same digits (velocities change in
// their last place only every few rows), and then its text is this one.
struct FixedFieldMemo {
    std::uint64_t key = ~std::uint64_t{0};  // digits, sign and separator of `text`; none at first
    std::uint64_t text = 0;
    std::size_t length = 0;
};

namespace row_fields {

// The field's word for |v| x 10^Digits rounded to n < 10^6 and its sign,
// right-aligned to Width when Width > 0; sets `length` to the text's.
template <int Digits, int Width>
inline std::uint64_t FixedFieldWord(std::uint64_t n, bool negative, char separator, std::size_t& length) {
    constexpr int IntegerPlaces = 7 - Digits;
    constexpr std::uint64_t IntegerMask = (std::uint64_t{1} << (8 * IntegerPlaces)) - 1;
    // The last 7 of the 8 digits, then the leading zeros, all but the one
    // before the separator. n < 10^6 leaves the first of the 7 places a
    // zero, so that a sign always finds room in the word.
    const std::uint64_t digits = DigitBytes(static_cast<std::uint32_t>(n)) >> 8;
    const int zeros = __builtin_ctzll(digits | std::uint64_t{1} << (8 * IntegerPlaces - 8)) >> 3;
    std::uint64_t text = digits + 0x3030303030303030u;
    text = (text & IntegerMask) | ((text & ~IntegerMask) << 8) |
           static_cast<std::uint64_t>(static_cast<unsigned char>(separator)) << (8 * IntegerPlaces);
    const std::uint64_t blanks = (std::uint64_t{1} << (8 * zeros)) - 1;
    text = (text & ~blanks) | (0x2020202020202020u & blanks);
    // A sign takes the place of the last blank (' ' ^ '-' == 0x0D).
    text ^= static_cast<std::uint64_t>(negative ? 0x0D : 0) << (8 * zeros - 8);
    const int textLength = 8 - zeros + (negative ? 1 : 0);
    const int total = Width >= 3 && textLength < Width ? Width : textLength;
    length = static_cast<std::size_t>(total);
    return text >> (8 * (8 - total));
}

// The rounded digits of a field the word writers take, or false.
template <int Precision, int Digits>
inline bool FixedFieldDigits(std::uint64_t bits, std::uint64_t& n, bool& negative) {
    if constexpr (Digits >= 1 && Digits <= 3) {
        if (RoundFixedDirectly<Digits>(bits, Precision, n) && n < 1000000) [[likely]] {
            // No digit kept leaves a zero without a sign.
            negative = (bits >> 63) != 0 && n != 0;
            return true;
        }
    }
    return false;
}

template <int Precision, int Digits, int Width>
inline std::size_t WriteFixedFieldByRoute(char* out, double v, char separator) {
    if constexpr (Width > 0) {
        return vantrel::WriteFixedRight(out, Width, Digits, v, NumberStyle{separator});
    } else {
        return vantrel::WriteNumber(out, v, NumberForm::Fixed, Precision, Digits, NumberStyle{separator});
    }
}

}  // namespace row_fields

// WriteFixedRight(out, Width, Digits, v) when Width > 0, otherwise
// WriteNumber(out, v, NumberForm::Fixed, Precision, Digits): the same text
// and length, with Precision, Digits and Width fixed at the call site, but
// the eight bytes at out may all be written, past the text too. Only for a
// buffer with that room after every field, such as a report line's.
// `separator` is the style's, which a row reads once.
template <int Precision, int Digits, int Width>
inline std::size_t WriteFixedFieldWide(char* out, double v, char separator) {
    static_assert(Width == 0 || Width == Precision, "a right-aligned field's width is its precision");
    static_assert(Precision >= 2 && Precision <= 6 && Width <= 8, "the text must fit one word");
    std::uint64_t n;
    bool negative;
    if (row_fields::FixedFieldDigits<Precision, Digits>(std::bit_cast<std::uint64_t>(v), n, negative)) [[likely]] {
        std::size_t length;
        const std::uint64_t text = row_fields::FixedFieldWord<Digits, Width>(n, negative, separator, length);
        std::memcpy(out, &text, 8);
        return length;
    }
    return row_fields::WriteFixedFieldByRoute<Precision, Digits, Width>(out, v, separator);
}

// The same, for a column's field: the text of the same digits, sign and
// separator as the column's last is taken from `memo` rather than built.
template <int Precision, int Digits, int Width>
inline std::size_t WriteFixedFieldWide(char* out, double v, char separator, FixedFieldMemo& memo) {
    static_assert(Width == 0 || Width == Precision, "a right-aligned field's width is its precision");
    static_assert(Precision >= 2 && Precision <= 6 && Width <= 8, "the text must fit one word");
    std::uint64_t n;
    bool negative;
    if (row_fields::FixedFieldDigits<Precision, Digits>(std::bit_cast<std::uint64_t>(v), n, negative)) [[likely]] {
        const std::uint64_t key =
            n << 16 | static_cast<std::uint64_t>(negative) << 8 | static_cast<unsigned char>(separator);
        if (key != memo.key) {
            memo.key = key;
            memo.text = row_fields::FixedFieldWord<Digits, Width>(n, negative, separator, memo.length);
        }
        std::memcpy(out, &memo.text, 8);
        return memo.length;
    }
    return row_fields::WriteFixedFieldByRoute<Precision, Digits, Width>(out, v, separator);
}

// WriteNumber(out, v, NumberForm::Exponent, 3, 2) for a double or an
// extended value: the same text, written exactly (no byte past it).
template <class Value>
inline std::size_t WriteExponentField3(char* out, Value v, char separator) {
    const ExtendedFields m = NormalFieldsOf(v);
    KeptDigits kept;
    // 3 digits: as many decimals as the rounding step ever takes.
    if (RoundDirectly(m.significand, m.biasedExponent, 3, 9999, kept)) [[likely]] {
        // A carry into a fourth digit kept the single digit 1: "1.00".
        const auto q = static_cast<std::uint32_t>(kept.length == 3 ? kept.digits : 100);
        const int e = kept.exponent - 1;
        const auto magnitude = static_cast<std::uint32_t>(e < 0 ? -e : e);
        if (magnitude < 100) {
            const std::uint32_t first = q / 100;
            std::uint16_t decimals;
            std::uint16_t exponent;
            std::memcpy(&decimals, DigitPairs.text + 2 * (q - first * 100), 2);
            std::memcpy(&exponent, DigitPairs.text + 2 * magnitude, 2);
            // d . d d E sign e e
            const std::uint64_t text =
                ('0' + first) | static_cast<std::uint64_t>(static_cast<unsigned char>(separator)) << 8 |
                static_cast<std::uint64_t>(decimals) << 16 | std::uint64_t{'E'} << 32 |
                static_cast<std::uint64_t>(e < 0 ? '-' : '+') << 40 | static_cast<std::uint64_t>(exponent) << 48;
            // The sign is written either way and kept by one place only.
            out[0] = '-';
            const std::size_t sign = m.negative ? 1 : 0;
            std::memcpy(out + sign, &text, 8);
            return 8 + sign;
        }
    }
    return vantrel::WriteNumber(out, v, NumberForm::Exponent, 3, 2, NumberStyle{separator});
}

}  // namespace vantrel::detail
