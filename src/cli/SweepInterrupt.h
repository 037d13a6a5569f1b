#pragma once
#include <atomic>

namespace vantrel {

// While it exists, Ctrl+C (SIGINT) does not end the process but sets a
// flag that the sweep watches, so that the CSV is closed with whole rows.
// The previous handler comes back when the scope ends.
class SweepInterruptScope {
public:
    SweepInterruptScope();
    ~SweepInterruptScope();
    SweepInterruptScope(const SweepInterruptScope&) = delete;
    SweepInterruptScope& operator=(const SweepInterruptScope&) = delete;

    const std::atomic<bool>& Requested() const;
};

}  // namespace vantrel
