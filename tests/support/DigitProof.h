#pragma once
// The values on which the digits are proven: the neighbours of a value and
// the decimal halves that every proof of a rounding draws its cases from,
// the edge classes on which the 18-digit generator is proven against the C
// library, and a random mix of extended values. Shared by the digit tests
// and the full-count proof program.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "numbertext/detail/ExactDecimalDigits.h"
#include "numbertext/detail/ExtendedLayout.h"

namespace vantrel::test {

using detail::Digits18;

// An extended value from its significand and biased exponent (sign clear).
inline long double MakeExtended(std::uint64_t significand, unsigned biasedExponent) {
    return detail::ExtendedOf({significand, static_cast<int>(biasedExponent & 0x7FFF), false});
}

inline bool SameDigits(const Digits18& a, const Digits18& b) {
    return a.exponent == b.exponent && std::memcmp(a.digits, b.digits, sizeof a.digits) == 0;
}

// A finite, nonzero extended value in a valid encoding: normal numbers with
// the integer bit set, subnormals with it clear. Half of the draws take any
// exponent of the range, half an exponent within 2^+-70 of 1, where the
// report's numbers lie.
inline long double RandomExtended(std::mt19937_64& random) {
    for (;;) {
        std::uint64_t significand = random();
        const std::uint64_t choice = random();
        unsigned exponent;
        if ((choice & 1) != 0) {
            exponent = static_cast<unsigned>((choice >> 1) % 0x7FFF);  // 0 .. 0x7FFE
        } else {
            exponent = 16383 - 70 + static_cast<unsigned>((choice >> 1) % 141);
        }
        if (exponent == 0) {
            significand &= ~(std::uint64_t{1} << 63);
        } else {
            significand |= std::uint64_t{1} << 63;
        }
        if (significand != 0) return MakeExtended(significand, exponent);
    }
}

// The nearest extended value to 10^k, read by the C library.
inline long double NearestPowerOfTen(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", k);
    return std::strtold(text, nullptr);
}

enum class Signs { AsGiven, Both };

// A value and the values of its type up to `reach` steps either side of
// it, with their negatives when asked: a rounding decision flips within a
// few units of the last place. The steps cross binades, and stop short of
// zero (there only when it is the value itself) and at the largest finite
// value. The one source of neighbours for the digit proofs, for doubles and
// extended values alike.
template <class Value, class Container>
void AddNeighbours(Container& values, Value v, int reach, Signs signs = Signs::AsGiven) {
    auto add = [&](Value w) {
        values.push_back(w);
        if (signs == Signs::Both) values.push_back(-w);
    };
    add(v);
    const Value largest = v < 0 ? -std::numeric_limits<Value>::max() : std::numeric_limits<Value>::max();
    Value below = v;
    Value above = v;
    for (int step = 1; step <= reach; ++step) {
        below = std::nextafter(below, Value(0));
        if (below != 0) add(below);
        const Value next = std::nextafter(above, largest);
        if (next != above) add(next);
        above = next;
    }
}

// Decimal tails that put a value on the half of its last kept digit, or
// just below or above it where only 18 digits or more tell them apart.
inline constexpr const char* HalfTails[] = {"5", "4999999999999999", "49999999999999999999", "50000000000000001"};

// The edge classes: every power of ten in range with its neighbours; the
// exact halves at the 18th digit and their neighbours; the boundaries
// where rounding carries into a 19th digit; subnormals and the
// pseudo-denormals of the x87; the largest and smallest finite values;
// both ends of every binade.
inline std::vector<long double> EdgeClassValues() {
    std::vector<long double> values;
    for (int k = -4951; k <= 4932; ++k) {
        const long double p = NearestPowerOfTen(k);
        if (p > 0 && p <= LDBL_MAX) AddNeighbours(values, p, 2);
    }

    // Halves: W x 2^-u whose exact decimal has 19 significant digits ending
    // in 5, that is W odd with W x 5^u in [10^18, 10^19). Also the 19- and
    // 20-digit integers ending in 5 (u = 0, and W x 10).
    std::mt19937_64 random(5);
    std::uint64_t fivePower = 1;
    for (int u = 0; u <= 27; ++u, fivePower *= 5) {
        const unsigned __int128 low = (static_cast<unsigned __int128>(1000000000000000000u) + fivePower - 1) / fivePower;
        const unsigned __int128 high = static_cast<unsigned __int128>(10000000000000000000u) / fivePower;
        if (high <= low) break;
        for (int i = 0; i < 400; ++i) {
            std::uint64_t w = static_cast<std::uint64_t>(low + random() % static_cast<std::uint64_t>(high - low));
            if (u == 0) {
                w = w / 10 * 10 + 5;
                if (w >= 10000000000000000000u) continue;
            } else {
                w |= 1;
            }
            if (w < low || w >= high) continue;
            const long double half = std::ldexp(static_cast<long double>(w), -u);
            AddNeighbours(values, half, 2);
            if (u == 0 && w < 1844674407370955161u) AddNeighbours(values, half * 10, 2);
        }
    }
    // 10^k - half a unit of the 18th digit: rounding carries to 10^(k+1).
    for (std::uint64_t nines : {999999999999999999u, 99999999999999999u}) {
        const long double v = static_cast<long double>(2 * nines + 1) / 2;
        for (int shift = -40; shift <= 40; ++shift) AddNeighbours(values, std::ldexp(v, shift), 2);
    }

    // Subnormals (biased exponent 0, integer bit clear), small and large
    // significands, and pseudo-denormals (integer bit set).
    for (std::uint64_t s = 1; s <= 4096; ++s) values.push_back(MakeExtended(s, 0));
    for (int bit = 0; bit < 63; ++bit) {
        values.push_back(MakeExtended(std::uint64_t{1} << bit, 0));
        values.push_back(MakeExtended((std::uint64_t{1} << bit) | random() >> (63 - bit) >> 1, 0));
    }
    values.push_back(MakeExtended((std::uint64_t{1} << 63) - 1, 0));
    for (int i = 0; i < 2000; ++i) values.push_back(MakeExtended(random() >> 1, 0));
    for (int i = 0; i < 200; ++i) values.push_back(MakeExtended(random() | std::uint64_t{1} << 63, 0));

    // The largest and smallest finite values, and both ends of every binade.
    values.push_back(LDBL_MAX);
    values.push_back(LDBL_MIN);
    values.push_back(LDBL_TRUE_MIN);
    AddNeighbours(values, LDBL_MAX, 3);
    AddNeighbours(values, LDBL_MIN, 3);
    for (unsigned e = 1; e <= 0x7FFE; ++e) {
        values.push_back(MakeExtended(std::uint64_t{1} << 63, e));
        values.push_back(MakeExtended(~std::uint64_t{0}, e));
    }
    return values;
}

}  // namespace vantrel::test
