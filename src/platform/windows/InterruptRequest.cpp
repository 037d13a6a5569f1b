#include "platform/InterruptRequest.h"

#include <windows.h>

#include <atomic>

namespace vantrel::platform {

namespace {

std::atomic<void (*)()> handler{nullptr};

// Windows calls this on a thread of its own.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (void (*onInterrupt)() = handler.load()) onInterrupt();
    return TRUE;
}

}  // namespace

void CatchInterrupt(void (*onInterrupt)()) {
    handler.store(onInterrupt);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void ReleaseInterrupt() { SetConsoleCtrlHandler(OnConsoleControl, FALSE); }

}  // namespace vantrel::platform
