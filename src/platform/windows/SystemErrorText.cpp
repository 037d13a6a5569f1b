#include "platform/SystemErrorText.h"

#include <windows.h>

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

}  // namespace vantrel
