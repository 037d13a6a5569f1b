#include "cli/SweepInterrupt.h"

namespace vantrel {

namespace {

// A lock-free atomic is the one kind of shared object a signal handler may
// write.
std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void RequestInterrupt(int) { interruptRequested.store(true); }

}  // namespace

SweepInterruptScope::SweepInterruptScope() {
    interruptRequested.store(false);
    struct sigaction action {};
    action.sa_handler = RequestInterrupt;
    sigemptyset(&action.sa_mask);
    // Interrupted writes of the CSV resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previous_);
}

SweepInterruptScope::~SweepInterruptScope() { sigaction(SIGINT, &previous_, nullptr); }

const std::atomic<bool>& SweepInterruptScope::Requested() const { return interruptRequested; }

}  // namespace vantrel
