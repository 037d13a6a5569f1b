#include "FolderAccess.h"

#include <QDir>

#include "platform/CurrentFolder.h"
#include "platform/SystemErrorText.h"

namespace vantrel {

std::optional<QString> EnterFolder(const QString& path) {
    // The system's own call, because the message names its error code.
    const int error = platform::EnterCurrentFolder(QDir::toNativeSeparators(path).toStdString());
    if (error == 0) return std::nullopt;
    return QString::fromStdString(IoErrorMessage(error));
}

}  // namespace vantrel
