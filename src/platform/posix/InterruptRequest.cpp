#include "platform/InterruptRequest.h"

#include <atomic>
#include <unistd.h>

#include <csignal>

namespace vantrel::platform {

namespace {

std::atomic<void (*)()> handler{nullptr};
static_assert(std::atomic<void (*)()>::is_always_lock_free);
std::atomic<int> signalsCaught{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Ctrl+C, and the stop requests of a service manager or a closed terminal.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[3] {};

extern "C" void OnInterruptSignal(int) {
    // A second request ends the program at once, even while its writer is
    // blocked on a pipe nobody reads.
    if (signalsCaught.fetch_add(1) > 0) ::_exit(130);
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
    signalsCaught.store(0);
    for (int i = 0; i < 3; ++i) sigaction(StopSignals[i], &action, &previous[i]);
}

void ReleaseInterrupt() {
    for (int i = 0; i < 3; ++i) sigaction(StopSignals[i], &previous[i], nullptr);
}

}  // namespace vantrel::platform
