#include "platform/SystemErrorText.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace vantrel {

std::string IoErrorMessage(int errorNumber) {
    // Windows' own texts for its own codes 2 to 5; any other code is shown
    // by its number.
    switch (errorNumber) {
        case ERROR_FILE_NOT_FOUND: return "ファイルが見つかりません";
        case ERROR_PATH_NOT_FOUND: return "ファイル名の指定が間違っています";
        case ERROR_TOO_MANY_OPEN_FILES: return "オープンしたファイルが多すぎます";
        case ERROR_ACCESS_DENIED: return "ファイルへのアクセスが拒否されました";
        default: return "I/O エラー (" + std::to_string(errorNumber) + ")";
    }
}

std::string SystemErrorDescription(int errorNumber) {
    // English where the system has it, otherwise its own language.
    wchar_t* text = nullptr;
    DWORD length = 0;
    for (const DWORD language : {static_cast<DWORD>(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), DWORD{0}}) {
        length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(errorNumber), language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length != 0) break;
    }
    if (length == 0 || text == nullptr) return "system error " + std::to_string(errorNumber);
    std::string described = platform::Utf8FromWide(text, static_cast<int>(length));
    LocalFree(text);
    // The system ends its texts with a full stop and a line break.
    while (!described.empty() && (described.back() == '\n' || described.back() == '\r' ||
                                  described.back() == ' ' || described.back() == '.')) {
        described.pop_back();
    }
    return described;
}

}  // namespace vantrel
