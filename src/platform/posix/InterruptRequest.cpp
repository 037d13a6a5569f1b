#include "platform/InterruptRequest.h"

#include <atomic>
#include <csignal>

namespace vantrel::platform {

namespace {

std::atomic<void (*)()> handler{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);
struct sigaction previous {};

extern "C" void OnInterruptSignal(int) {
    if (void (*onInterrupt)() = handler.load()) onInterrupt();
}

}  // namespace

void CatchInterrupt(void (*onInterrupt)()) {
    handler.store(onInterrupt);
    struct sigaction action {};
    action.sa_handler = OnInterruptSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted writes of the CSV resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previous);
}

void ReleaseInterrupt() { sigaction(SIGINT, &previous, nullptr); }

}  // namespace vantrel::platform
