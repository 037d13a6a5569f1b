// The millimetre columns scale by 10 with the double product; it must give
// the bits, and raise the fault flags, of the extended product rounded to a
// double, for every kind of double, also when the caller's SSE unit
// flushes subnormals to zero.
#include "report/ScaleByTen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "model/FloatFault.h"

namespace vantrel {
namespace {

struct Scaled {
    std::uint64_t bits;
    int flags;
};

Scaled ExtendedProduct(double v) {
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("" : "+m"(v));
    const double scaled = static_cast<double>(static_cast<long double>(v) * 10.0L);
    Settle(scaled);
    return {std::bit_cast<std::uint64_t>(scaled), RaisedFaultFlags()};
}

Scaled DoubleProduct(double v) {
    std::feclearexcept(FE_ALL_EXCEPT);
    asm volatile("" : "+m"(v));
    const double scaled = ScaleByTen(v);
    Settle(scaled);
    return {std::bit_cast<std::uint64_t>(scaled), RaisedFaultFlags()};
}

// Sets flush-to-zero and denormals-are-zero for the test's life.
class FlushingCaller {
public:
    FlushingCaller() {
        asm volatile("stmxcsr %0" : "=m"(saved_));
        unsigned int csr = saved_ | 0x8040u;
        asm volatile("ldmxcsr %0" : : "m"(csr));
    }
    ~FlushingCaller() { asm volatile("ldmxcsr %0" : : "m"(saved_)); }

private:
    unsigned int saved_;
};

std::string Mismatch(double v) {
    const Scaled extended = ExtendedProduct(v);
    const Scaled plain = DoubleProduct(v);
    if (extended.bits == plain.bits && extended.flags == plain.flags) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%a: %016llx flags %d, extended %016llx flags %d", v,
                  static_cast<unsigned long long>(plain.bits), plain.flags,
                  static_cast<unsigned long long>(extended.bits), extended.flags);
    return text;
}

TEST(ScaleByTen, IsTheExtendedProductRounded) {
    FlushingCaller caller;  // the run's environment must undo it
    FloatEnvironmentScope environment;
    using limits = std::numeric_limits<double>;
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -656.85,
                            0.05,
                            limits::denorm_min(),
                            -limits::denorm_min(),
                            limits::min(),
                            limits::min() / 10,
                            limits::min() / 3,
                            limits::max(),
                            limits::max() / 10,
                            std::nextafter(limits::max() / 10, limits::infinity()),
                            -limits::max() / 9,
                            limits::infinity(),
                            -limits::infinity(),
                            limits::quiet_NaN()};
    for (double v : edges) EXPECT_EQ(Mismatch(v), "");

    // Every exponent, random significands: the roundings of the exact
    // product, ties included, and every subnormal result.
    std::mt19937_64 random(10);
    for (int n = 0; n < 2000000; ++n) {
        const double v = std::bit_cast<double>(random());
        if (v != v) continue;  // NaNs of other payloads: no product is formed from one
        const std::string what = Mismatch(v);
        ASSERT_EQ(what, "");
    }
}

}  // namespace
}  // namespace vantrel
