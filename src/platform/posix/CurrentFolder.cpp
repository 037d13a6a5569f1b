/*
 * Changes the whole process's working directory with chdir, returning errno on failure.
 */
#include "platform/CurrentFolder.h"

#include <unistd.h>

#include <cerrno>

namespace vantrel::platform {

int EnterCurrentFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0 ? 0 : errno; }

}  // namespace vantrel::platform
