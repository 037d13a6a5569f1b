#include "platform/RegionalSettings.h"

#include <windows.h>

#include <cwchar>

#include "platform/windows/WideText.h"

namespace vantrel::platform {

std::string RegionalDecimalSeparator() {
    // The user's own setting in the Control Panel. The C library's locale
    // stays "C", so its number conversions are locale-free.
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    if (length <= 1) return std::string();
    return Utf8FromWide(separator, length - 1);
}

}  // namespace vantrel::platform
