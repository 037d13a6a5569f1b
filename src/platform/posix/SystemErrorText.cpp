#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace vantrel {

std::string IoErrorMessage(int errorNumber) {
    // The messages name the meaning of the error; the numbers of the
    // operating system differ, so they are mapped by meaning.
    switch (errorNumber) {
        case ENOENT: return "ファイルが見つかりません";
        case ENOTDIR:
        case ENAMETOOLONG: return "ファイル名の指定が間違っています";
        case EMFILE:
        case ENFILE: return "オープンしたファイルが多すぎます";
        case EACCES:
        case EPERM:
        case EROFS: return "ファイルへのアクセスが拒否されました";
        default: return "I/O エラー (" + std::to_string(errorNumber) + ")";
    }
}

std::string SystemErrorDescription(int errorNumber) {
    char buffer[256];
    // The GNU form returns its text, which need not be the buffer.
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

}  // namespace vantrel
