/*
 * Arithmetic on non-negative integers of up to Capacity 64-bit limbs, least significant limb
 * first. Each operation works in place and carries or borrows from limb to limb. Between calls the
 * top limb in use is never 0, and zero has size 0; Compare relies on this. A result that outgrows
 * the array ends the program.
 */
#include "numbertext/detail/BigUnsigned.h"

#include <cstdlib>

namespace vantrel::detail {

namespace {

using Wide = unsigned __int128;

// 5^27, the largest power of five below 2^64.
constexpr std::uint64_t FiveToThe27 = 7450580596923828125u;

[[noreturn]] void CapacityExceeded() {
    // Only a caller outside the extended range can get here; going on
    // would write past the limbs.
    std::abort();
}

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) {
    limbs_[0] = value;
    size_ = value != 0 ? 1 : 0;
}

void BigUnsigned::Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

void BigUnsigned::MultiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
        // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is still below 2^128.
        const Wide product = static_cast<Wide>(limbs_[i]) * factor + carry;
        limbs_[i] = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) {
        if (size_ == Capacity) CapacityExceeded();
        limbs_[size_++] = carry;
    }
    // A factor of 0 leaves only zero limbs, which must not count in the size.
    Trim();
}

void BigUnsigned::MultiplyByPowerOfFive(int exponent) {
    for (; exponent >= 27; exponent -= 27) MultiplyBy(FiveToThe27);
    std::uint64_t rest = 1;
    // At most 5^26, so it fits one limb. Exponent 30 multiplies by 5^27, then by 125.
    for (; exponent > 0; --exponent) rest *= 5;
    MultiplyBy(rest);
}

void BigUnsigned::ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int limbShift = bits / 64;
    const int bitShift = bits % 64;
    const int newSize = size_ + limbShift + 1;
    if (newSize > Capacity) CapacityExceeded();
    limbs_[newSize - 1] = 0;
    // From the top down, since each limb moves to an equal or higher index and must be read before
    // it is overwritten.
    for (int i = size_ - 1; i >= 0; --i) {
        const std::uint64_t limb = limbs_[i];
        // Shifting a 64-bit limb by 64 is undefined, so whole-limb shifts take their own branch.
        if (bitShift == 0) {
            limbs_[i + limbShift] = limb;
        } else {
            limbs_[i + limbShift + 1] |= limb >> (64 - bitShift);
            limbs_[i + limbShift] = limb << bitShift;
        }
    }
    for (int i = 0; i < limbShift; ++i) limbs_[i] = 0;
    size_ = newSize;
    Trim();
}

void BigUnsigned::Add(const BigUnsigned& other) {
    const int longest = size_ > other.size_ ? size_ : other.size_;
    std::uint64_t carry = 0;
    for (int i = 0; i < longest; ++i) {
        const Wide sum = static_cast<Wide>(i < size_ ? limbs_[i] : 0) +
                         (i < other.size_ ? other.limbs_[i] : 0) + carry;
        limbs_[i] = static_cast<std::uint64_t>(sum);
        carry = static_cast<std::uint64_t>(sum >> 64);
    }
    size_ = longest;
    if (carry != 0) {
        if (size_ == Capacity) CapacityExceeded();
        limbs_[size_++] = carry;
    }
}

// Requires other <= *this: a borrow out of the top limb is dropped.
void BigUnsigned::Subtract(const BigUnsigned& other) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        const std::uint64_t subtrahend = i < other.size_ ? other.limbs_[i] : 0;
        const std::uint64_t limb = limbs_[i];
        const std::uint64_t difference = limb - subtrahend - borrow;
        // With equal limbs, an incoming borrow passes on: 5 - 5 - 1 wraps to 2^64 - 1.
        borrow = (limb < subtrahend || (limb == subtrahend && borrow != 0)) ? 1 : 0;
        limbs_[i] = difference;
    }
    Trim();
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace vantrel::detail
