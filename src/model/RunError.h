#pragma once
#include <stdexcept>
#include <string>

namespace vantrel {

// An error that ends a run and is shown in the error box: a floating-point
// fault, a write or close error of the report, or a search that cannot end.
// The message is the exact text, without the full stop the error box adds.
class RunError : public std::runtime_error {
public:
    // systemError: the operating system's error code of a write or close
    // error (errno, or GetLastError on Windows); 0 for the others.
    explicit RunError(const std::string& message, int systemError = 0)
        : std::runtime_error(message), systemError_(systemError) {}

    int SystemError() const { return systemError_; }

private:
    int systemError_;
};

}  // namespace vantrel
