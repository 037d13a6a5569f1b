#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantrel::detail {

// Copies of a few characters, the texts of numbers and their padding: a
// call of the library's memcpy or memset for so few bytes costs more than
// the copy. Each writes exactly n bytes, with copies of fixed size that the
// compiler turns into single moves; longer texts go to the library.
inline void CopySmall(char* out, const char* in, std::size_t n) {
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(out, in, n);
            return;
        }
        // Two eight-byte copies that overlap in the middle.
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, in, 8);
        std::memcpy(&tail, in + n - 8, 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, in, 4);
        std::memcpy(&tail, in + n - 4, 4);
        std::memcpy(out, &head, 4);
        std::memcpy(out + n - 4, &tail, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = in[i];
    }
}

inline void FillSmall(char* out, char c, std::size_t n) {
    if (n > 16) {
        std::memset(out, c, n);
        return;
    }
    // The same overlapping stores, of c in every byte.
    const std::uint64_t pattern = 0x0101010101010101u * static_cast<unsigned char>(c);
    if (n >= 8) {
        std::memcpy(out, &pattern, 8);
        std::memcpy(out + n - 8, &pattern, 8);
    } else if (n >= 4) {
        std::memcpy(out, &pattern, 4);
        std::memcpy(out + n - 4, &pattern, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) out[i] = c;
    }
}

}  // namespace vantrel::detail
