#pragma once
#include <string>

namespace vantrel::platform {

// Makes a folder the process's current directory, against which a report
// name without a folder is resolved. 0, or the operating system's error
// code (errno on POSIX systems, GetLastError on Windows), whose message
// IoErrorMessage gives. The name is UTF-8 text.
int EnterCurrentFolder(const std::string& folder);

}  // namespace vantrel::platform
