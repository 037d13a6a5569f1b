#include "platform/InterruptRequest.h"

#include <windows.h>

#include <atomic>

namespace vantrel::platform {

namespace {

std::atomic<void (*)()> handler{nullptr};
std::atomic<int> requests{0};

// Windows calls this on a thread of its own. A second Ctrl+C ends the
// program at once, even while its writer is blocked.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (requests.fetch_add(1) > 0) ExitProcess(130);
    if (void (*onInterrupt)() = handler.load()) onInterrupt();
    return TRUE;
}

}  // namespace

void CatchInterrupt(void (*onInterrupt)()) {
    handler.store(onInterrupt);
    requests.store(0);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void ReleaseInterrupt() { SetConsoleCtrlHandler(OnConsoleControl, FALSE); }

}  // namespace vantrel::platform
