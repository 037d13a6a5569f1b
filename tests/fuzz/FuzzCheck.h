#pragma once
// What the harnesses share. A broken property stops the program with its
// description, so that libFuzzer keeps the input that broke it and the
// corpus replay fails with a readable reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbertext/detail/ExtendedLayout.h"

namespace vantrel::fuzz {

inline void Require(bool holds, const char* property, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n%s\n", property, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

// Reads fuzz bytes in order; past the end every read gives zeros, so that
// a short input is still a complete case.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void Read(void* target, std::size_t count) {
        auto* out = static_cast<unsigned char*>(target);
        for (std::size_t i = 0; i < count; ++i) out[i] = at_ < size_ ? data_[at_++] : 0;
    }
    template <class T>
    T Take() {
        T value;
        Read(&value, sizeof value);
        return value;
    }
    std::string_view Rest() const {
        return {reinterpret_cast<const char*>(data_ + at_), size_ - (at_ < size_ ? at_ : size_)};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The x87 encodings, told apart by their bits: an arithmetic test on an
// unsupported encoding would itself raise a flag.
enum class ExtendedKind { Zero, Subnormal, Normal, Infinity, NaN, Unsupported };

inline ExtendedKind KindOf(long double value) {
    const detail::ExtendedFields fields = detail::FieldsOf(value);
    const std::uint64_t significand = fields.significand;
    const unsigned exponent = static_cast<unsigned>(fields.biasedExponent);
    const bool integerBit = (significand >> 63) != 0;
    if (exponent == 0x7FFF) {
        if (!integerBit) return ExtendedKind::Unsupported;  // pseudo-infinity or pseudo-NaN
        return (significand << 1) == 0 ? ExtendedKind::Infinity : ExtendedKind::NaN;
    }
    if (exponent == 0) {
        if (significand == 0) return ExtendedKind::Zero;
        // A pseudo-denormal (integer bit set) has the value of the
        // smallest normal exponent: the x87 accepts it as a number.
        return integerBit ? ExtendedKind::Normal : ExtendedKind::Subnormal;
    }
    return integerBit ? ExtendedKind::Normal : ExtendedKind::Unsupported;  // unnormal
}

inline bool IsFinite(long double value) {
    const ExtendedKind kind = KindOf(value);
    return kind == ExtendedKind::Zero || kind == ExtendedKind::Subnormal || kind == ExtendedKind::Normal;
}

inline std::string Hex(const void* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = count; i-- > 0;) {
        text.push_back(digits[p[i] >> 4]);
        text.push_back(digits[p[i] & 15]);
    }
    return text;
}

}  // namespace vantrel::fuzz
