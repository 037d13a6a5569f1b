#pragma once
#include <cfenv>

#include "model/RunError.h"

namespace vantrel {

enum class FloatFault { None, DivisionByZero, InvalidOperation, Overflow };

inline constexpr const char* DivisionByZeroMessage = "0 による浮動小数点数除算";
inline constexpr const char* InvalidOperationMessage = "不正な浮動小数点数演算命令";
inline constexpr const char* OverflowMessage = "浮動小数点数のオーバーフロー";

class FloatFaultError : public RunError {
public:
    explicit FloatFaultError(FloatFault fault);
    FloatFault Fault() const { return fault_; }

private:
    FloatFault fault_;
};

const char* FloatFaultMessage(FloatFault fault);
CalculationFault CalculationFaultOf(FloatFault fault);

// The flags that end a run. Underflow, denormal operands and inexact results
// pass silently.
inline constexpr int FaultFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Which fault came first when one checked block raised several flags. Every
// block starts from finite stored values, so the first fault is either one
// that makes an infinity (division by zero, overflow) or an invalid 0/0 whose
// NaN then raises nothing further; an invalid flag beside another one is
// therefore the consequence of that infinity.
FloatFault FirstFault(int flags);

// The fault flags raised since they were last clear: what fetestexcept
// reads (the x87 status word and the SSE control register), read in place.
// The passes and the report's rows test them thousands of times per run,
// and the library call cost more than the reading.
inline int RaisedFaultFlags() {
#if defined(__x86_64__) || defined(__i386__)
    static_assert(FE_INVALID == 0x01 && FE_DIVBYZERO == 0x04 && FE_OVERFLOW == 0x08,
                  "the flags sit at these bits of both registers");
    unsigned short status;
    unsigned int sse;
    // As a call would: nothing stored before may be moved past the reading.
    asm volatile("fnstsw %0" : "=m"(status) : : "memory");
    asm volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    return (status | static_cast<int>(sse)) & FaultFlags;
#else
    return std::fetestexcept(FaultFlags);
#endif
}

// Makes a value exist in memory before the next statement: the compiler may
// not move its arithmetic past this point.
template <class T>
inline void Settle(const T& value) {
    asm volatile("" : : "m"(value) : "memory");
}

// Throws the first fault raised since the flags were last clear. Call it
// after the values of a formula are stored and before any of them is
// compared, so that no infinity or NaN ever reaches a decision.
template <class... Stored>
inline void CheckFloatFaults(const Stored&... stored) {
    // The stored values must exist before the flags are read: the barrier
    // keeps the compiler from moving their arithmetic past the test.
    (Settle(stored), ...);
    asm volatile("" : : : "memory");
    const int flags = RaisedFaultFlags();
    if (flags != 0) [[unlikely]] {
        throw FloatFaultError(FirstFault(flags));
    }
}

// Holds the floating-point environment of a run: extended precision, round
// to nearest, all flags clear and no traps; the caller's environment
// (control words and flags) comes back when the scope ends, faulted or not.
class FloatEnvironmentScope {
public:
    FloatEnvironmentScope();
    ~FloatEnvironmentScope();
    FloatEnvironmentScope(const FloatEnvironmentScope&) = delete;
    FloatEnvironmentScope& operator=(const FloatEnvironmentScope&) = delete;

private:
    std::fenv_t saved_;
};

}  // namespace vantrel
