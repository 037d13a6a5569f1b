#include "platform/StandardStreams.h"

#include <unistd.h>

namespace vantrel::platform {

// POSIX streams carry bytes unchanged already.
void PrepareStandardStreams() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace vantrel::platform
