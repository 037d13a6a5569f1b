#pragma once
#include <string>

namespace vantrel {

// The error box's text for an operating-system error code of a write or a
// close, as OutputFile reports it: the system's Japanese message for a file
// not found, a bad path or name, too many open files or access denied, and
// "I/O エラー (code)" for any other.
std::string IoErrorMessage(int errorNumber);

}  // namespace vantrel
