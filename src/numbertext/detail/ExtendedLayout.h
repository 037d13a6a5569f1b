#pragma once
// The one reader of the x87 extended layout. Values are taken apart from
// their bytes: no comparison and no x87 load, which would raise the
// invalid flag for a signalling NaN or an unsupported encoding, and the
// number writers run inside fault-checked code.
#include <bit>
#include <cstdint>
#include <cstring>

namespace vantrel::detail {

// A value in the extended layout: significand with its explicit integer
// bit, 15-bit biased exponent (0 for zeros and subnormals, 0x7FFF for
// infinities and NaNs), sign.
struct ExtendedFields {
    std::uint64_t significand;
    int biasedExponent;
    bool negative;
};

inline constexpr int ExtendedBias = 16383;
inline constexpr int ExtendedSpecialExponent = 0x7FFF;
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

inline ExtendedFields FieldsOf(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof raw);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, raw, 8);
    std::memcpy(&signAndExponent, raw + 8, 2);
    return {significand, signAndExponent & 0x7FFF, (signAndExponent & 0x8000u) != 0};
}

// A double's exact extended value, formed in integers: going through an
// x87 register stores ten bytes that the next eight-byte read of them
// waits for, longer than the conversion takes.
inline ExtendedFields FieldsOf(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        // An infinity keeps a bare integer bit; a NaN keeps fraction bits.
        return {IntegerBit | fraction << 11 | (fraction != 0 ? IntegerBit >> 1 : 0), ExtendedSpecialExponent,
                negative};
    }
    if (exponent == 0) {
        if (fraction == 0) return {0, 0, negative};
        // A subnormal double is a normal extended value.
        const int shift = __builtin_clzll(fraction);
        return {fraction << shift, ExtendedBias + 63 - 1074 - shift, negative};
    }
    return {IntegerBit | fraction << 11, exponent - 1023 + ExtendedBias, negative};
}

// The same for a double that the caller only takes when it is a normal
// number: zeros, subnormals, infinities and NaNs get a biased exponent of
// 0, which the direct roundings turn away. Cheaper than FieldsOf on the
// report's hot path.
inline ExtendedFields NormalFieldsOf(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const bool normal = exponent != 0 && exponent != 0x7FF;
    return {IntegerBit | bits << 11, normal ? exponent - 1023 + ExtendedBias : 0, (bits >> 63) != 0};
}

inline ExtendedFields NormalFieldsOf(long double value) { return FieldsOf(value); }

// The extended value of given fields: the inverse of FieldsOf.
inline long double ExtendedOf(const ExtendedFields& fields) {
    unsigned char raw[sizeof(long double)] = {};
    const auto signAndExponent =
        static_cast<std::uint16_t>((fields.negative ? 0x8000 : 0) | (fields.biasedExponent & 0x7FFF));
    std::memcpy(raw, &fields.significand, 8);
    std::memcpy(raw + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

}  // namespace vantrel::detail
