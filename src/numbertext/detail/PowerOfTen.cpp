#include "numbertext/detail/PowerOfTen.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace vantrel::detail {

namespace {

// 5^27 < 2^64, so every power up to 10^27 fits the 64-bit significand and
// repeated multiplication by 10 stays exact.
constexpr int LastExactPower = 27;

constexpr std::array<long double, LastExactPower + 1> ExactPowers = [] {
    std::array<long double, LastExactPower + 1> powers{};
    long double power = 1.0L;
    for (long double& p : powers) {
        p = power;
        power *= 10.0L;
    }
    return powers;
}();

}  // namespace

long double PowerOfTen(int k) {
    if (k <= LastExactPower) return ExactPowers[static_cast<std::size_t>(k)];
    // Beyond 10^27 the C library's correctly rounded conversion gives the
    // nearest extended value. "1e<k>" holds no decimal point, so the
    // locale cannot change how it is read.
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", k);
    return std::strtold(text, nullptr);
}

}  // namespace vantrel::detail
