#pragma once
#include <stdexcept>
#include <string>

namespace vantrel {

// An error that ends a run and is shown in the error box: a floating-point
// fault, a write or close error of the report, or a search that cannot end.
// The message is the exact text, without the full stop the error box adds.
class RunError : public std::runtime_error {
public:
    explicit RunError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vantrel
