#include "cli/SweepInterrupt.h"

#include "platform/InterruptRequest.h"

namespace vantrel {

namespace {

// A lock-free atomic is the one kind of shared object a signal handler may
// write.
std::atomic<bool> interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void RequestInterrupt() { interruptRequested.store(true); }

}  // namespace

SweepInterruptScope::SweepInterruptScope() {
    interruptRequested.store(false);
    platform::CatchInterrupt(RequestInterrupt);
}

SweepInterruptScope::~SweepInterruptScope() { platform::ReleaseInterrupt(); }

const std::atomic<bool>& SweepInterruptScope::Requested() const { return interruptRequested; }

}  // namespace vantrel
