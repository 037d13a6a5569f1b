#pragma once
#include <stdexcept>
#include <string>

namespace vantrel {

// What ended a calculation, as a value: which floating-point fault came
// first, or a search that did not end. None for the other errors that end
// a run (a write or close error of the report).
enum class CalculationFault { None, DivisionByZero, InvalidOperation, Overflow, SearchDidNotEnd };

// An error that ends a run and is shown in the error box: a floating-point
// fault, a write or close error of the report, or a search that cannot end.
// The message is the exact text, without the full stop the error box adds.
class RunError : public std::runtime_error {
public:
    // systemError: the operating system's error code of a write or close
    // error (errno, or GetLastError on Windows); 0 for the others.
    explicit RunError(const std::string& message, int systemError = 0,
                      CalculationFault fault = CalculationFault::None)
        : std::runtime_error(message), systemError_(systemError), fault_(fault) {}

    int SystemError() const { return systemError_; }
    CalculationFault Fault() const { return fault_; }

private:
    int systemError_;
    CalculationFault fault_;
};

}  // namespace vantrel
