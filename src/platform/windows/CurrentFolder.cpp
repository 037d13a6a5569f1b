/*
 * Converts the folder's name to UTF-16 and makes it the process's current directory.
 */
#include "platform/CurrentFolder.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace vantrel::platform {

int EnterCurrentFolder(const std::string& folder) {
    const std::optional<std::wstring> wide = WideFromUtf8(folder);
    // A name that cannot be converted fails here, leaving the current directory unchanged.
    if (!wide) return ERROR_INVALID_NAME;
    if (SetCurrentDirectoryW(wide->c_str())) return 0;
    return static_cast<int>(GetLastError());
}

}  // namespace vantrel::platform
