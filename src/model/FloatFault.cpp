#include "model/FloatFault.h"

namespace vantrel {

const char* FloatFaultMessage(FloatFault fault) {
    switch (fault) {
        case FloatFault::DivisionByZero: return DivisionByZeroMessage;
        case FloatFault::InvalidOperation: return InvalidOperationMessage;
        case FloatFault::Overflow: return OverflowMessage;
        case FloatFault::None: break;
    }
    return "";
}

CalculationFault CalculationFaultOf(FloatFault fault) {
    switch (fault) {
        case FloatFault::DivisionByZero: return CalculationFault::DivisionByZero;
        case FloatFault::InvalidOperation: return CalculationFault::InvalidOperation;
        case FloatFault::Overflow: return CalculationFault::Overflow;
        case FloatFault::None: break;
    }
    return CalculationFault::None;
}

FloatFaultError::FloatFaultError(FloatFault fault)
    : RunError(FloatFaultMessage(fault), 0, CalculationFaultOf(fault)), fault_(fault) {}

FloatFault FirstFault(int flags) {
    if (flags & FE_DIVBYZERO) return FloatFault::DivisionByZero;
    if (flags & FE_OVERFLOW) return FloatFault::Overflow;
    if (flags & FE_INVALID) return FloatFault::InvalidOperation;
    return FloatFault::None;
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// x87 control word: precision control 64-bit significand (bits 8-9 = 11),
// rounding to nearest (bits 10-11 = 00); exception masks left as they are.
void SetExtendedPrecisionToNearest() {
    unsigned short cw;
    asm volatile("fnstcw %0" : "=m"(cw));
    cw = static_cast<unsigned short>((cw & ~0x0F00u) | 0x0300u);
    asm volatile("fldcw %0" : : "m"(cw));
    // The SSE unit's double arithmetic keeps subnormal operands and results
    // too (no flush to zero, no denormals read as zero), as the x87 does: a
    // double product formed there is then the x87 product rounded.
    unsigned int csr;
    asm volatile("stmxcsr %0" : "=m"(csr));
    csr &= ~(0x8000u | 0x0040u);
    asm volatile("ldmxcsr %0" : : "m"(csr));
}
#else
void SetExtendedPrecisionToNearest() {}
#endif

}  // namespace

FloatEnvironmentScope::FloatEnvironmentScope() {
    // Faults are found by their flags, so none may trap: a caller that
    // enabled traps would otherwise lose the run to a signal. feholdexcept
    // saves the caller's environment, clears the flags and masks them all.
    std::feholdexcept(&saved_);
    SetExtendedPrecisionToNearest();
    std::fesetround(FE_TONEAREST);
}

FloatEnvironmentScope::~FloatEnvironmentScope() { std::fesetenv(&saved_); }

}  // namespace vantrel
