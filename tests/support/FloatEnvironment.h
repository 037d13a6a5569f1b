#pragma once
#include <cfenv>

namespace vantrel::test {

// What a run must leave as it found it: the raised flags and the control
// words (precision, rounding, exception masks). fenv_t itself also holds
// the address of the last x87 instruction, which always changes.
struct FloatEnvironment {
    int flags = 0;
    int rounding = 0;
    unsigned short x87Control = 0;
    unsigned int sseControl = 0;

    static FloatEnvironment Current() {
        FloatEnvironment e;
        e.flags = std::fetestexcept(FE_ALL_EXCEPT);
        e.rounding = std::fegetround();
#if defined(__x86_64__)
        asm volatile("fnstcw %0" : "=m"(e.x87Control));
        asm volatile("stmxcsr %0" : "=m"(e.sseControl));
        e.sseControl &= ~0x3Fu;  // flags are compared above
#endif
        return e;
    }
    bool operator==(const FloatEnvironment&) const = default;
};

}  // namespace vantrel::test
