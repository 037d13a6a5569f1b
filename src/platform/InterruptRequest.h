#pragma once

namespace vantrel::platform {

// From CatchInterrupt until ReleaseInterrupt, Ctrl+C calls `onInterrupt`
// instead of ending the process. It runs in a signal handler (POSIX) or on
// a thread of its own (Windows): it may only set a lock-free atomic flag.
// The two calls pair up and do not nest.
void CatchInterrupt(void (*onInterrupt)());
void ReleaseInterrupt();

}  // namespace vantrel::platform
