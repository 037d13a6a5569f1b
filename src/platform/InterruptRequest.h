#pragma once

namespace vantrel::platform {

// From CatchInterrupt until ReleaseInterrupt, Ctrl+C (and on POSIX systems
// SIGTERM and SIGHUP) calls `onInterrupt` instead of ending the process; a
// second one ends it at once with exit code 130. It runs in a signal handler (POSIX) or on
// a thread of its own (Windows): it may only set a lock-free atomic flag.
// The two calls pair up and do not nest.
void CatchInterrupt(void (*onInterrupt)());
void ReleaseInterrupt();

}  // namespace vantrel::platform
