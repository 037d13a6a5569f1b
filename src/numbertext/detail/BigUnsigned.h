#pragma once
#include <cstdint>

namespace vantrel::detail {

// An unsigned integer of fixed capacity, enough for any exact scaling of an
// extended value by a power of ten: a 64-bit significand times 5^4968, or
// times 2^11405, stays below 2^11712. Lives on the stack; allocates nothing.
class BigUnsigned {
public:
    static constexpr int Capacity = 188;  // 64-bit limbs

    explicit BigUnsigned(std::uint64_t value = 0);

    void MultiplyBy(std::uint64_t factor);
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);
    void Add(const BigUnsigned& other);
    // Requires *this >= other.
    void Subtract(const BigUnsigned& other);

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::uint64_t limbs_[Capacity];
    int size_ = 0;  // limbs in use; the highest one is not zero
};

}  // namespace vantrel::detail
