/*
 * Sets SIGPIPE to be ignored for the whole process and tests whether standard error is a terminal.
 */
#include "platform/StandardStreams.h"

#include <signal.h>
#include <unistd.h>

namespace vantrel::platform {

// POSIX streams carry bytes unchanged already.
void PrepareStandardStreams() { IgnoreBrokenPipes(); }

void IgnoreBrokenPipes() {
    // Zeroed first, so that sa_flags carries no option.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace vantrel::platform
