#pragma once
#include <cstdint>
#include <cstring>

namespace vantrel {

// A value in the x87 extended layout, read from its bytes: no comparison
// and no x87 load, which would raise the invalid flag for a signalling NaN
// or an unsupported encoding, and the number writers run inside
// fault-checked code.
struct ExtendedFields {
    std::uint64_t significand;  // with the explicit integer bit
    int biasedExponent;
    bool negative;
};

inline ExtendedFields FieldsOfExtended(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof raw);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, raw, 8);
    std::memcpy(&signAndExponent, raw + 8, 2);
    return {significand, signAndExponent & 0x7FFF, (signAndExponent & 0x8000u) != 0};
}

}  // namespace vantrel
