#pragma once
#include <string>

namespace vantrel {

// The error box's text for an operating-system error code of a write or a
// close, as OutputFile reports it: the system's Japanese message for a file
// not found, a bad path or name, too many open files or access denied, and
// "I/O エラー (code)" for any other.
std::string IoErrorMessage(int errorNumber);

// The system's own short English description of an error code of
// OutputFile ("No such file or directory"), for the line that explains a
// message.
std::string SystemErrorDescription(int errorNumber);

}  // namespace vantrel
