#pragma once
#include <cstdint>
#include <cstring>

namespace vantrel::detail {

// "00" to "99": the number writers emit two digits per division by 100.
inline constexpr auto DigitPairs = [] {
    struct Table {
        char text[200];
    } table{};
    for (int i = 0; i < 100; ++i) {
        table.text[2 * i] = static_cast<char>('0' + i / 10);
        table.text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

// Writes the two digits of pair (0..99) at out.
inline void WriteDigitPair(std::uint32_t pair, char* out) { std::memcpy(out, DigitPairs.text + 2 * pair, 2); }

}  // namespace vantrel::detail
