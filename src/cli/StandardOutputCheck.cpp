#include "cli/StandardOutputCheck.h"

#include <cerrno>

#include "platform/SystemErrorText.h"

namespace vantrel {

bool SummaryReachedStandardOutput(std::ostream& out, std::ostream& err) {
    // A write that failed before this flush left its code in errno, and
    // what a command does after printing sets none.
    int error = errno;
    if (out.good()) {
        errno = 0;
        out.flush();
        error = errno;
        if (out.good()) return true;
    }
    err << "Cannot write to standard output";
    if (error != 0) err << ": " << SystemErrorDescription(error);
    err << '\n' << std::flush;
    return false;
}

}  // namespace vantrel
