#pragma once
#include <cstdint>

namespace vantrel::detail {

// The 8 decimal digits of n < 10^8, zeros in front, as the values 0..9 in
// the bytes of one word, the first digit in the lowest byte: stored as it
// stands (plus '0' in each byte), the word reads in the order of the text.
// Each step splits every lane of the word in two at once (4 + 4 digits,
// then 2 + 2, then 1 + 1), with multiplications in place of divisions,
// so a field's digits cost a few instructions and no loop or branch.
inline std::uint64_t DigitBytes(std::uint32_t n) {
    // Two lanes of 32 bits: the first four digits, the last four.
    std::uint64_t v = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
    // x / 100 == (x * 5243) >> 19 for x < 43699; lanes of 16 bits.
    const std::uint64_t hundreds = ((v * 5243) >> 19) & 0x0000007F0000007Fu;
    v = hundreds | ((v - hundreds * 100) << 16);
    // x / 10 == (x * 103) >> 10 for x < 179; lanes of 8 bits.
    const std::uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000Fu;
    return tens | ((v - tens * 10) << 8);
}

}  // namespace vantrel::detail
