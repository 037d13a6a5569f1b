#include "FolderAccess.h"

#include <QDir>
#include <QFile>
#include <cerrno>

#ifdef Q_OS_WIN
#include <direct.h>
#else
#include <unistd.h>
#endif

#include "report/ReportFile.h"

namespace vantrel {

std::optional<QString> EnterFolder(const QString& path) {
    // The system's own call, because the message names its error code.
#ifdef Q_OS_WIN
    const int result = ::_wchdir(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()));
#else
    const int result = ::chdir(QFile::encodeName(path).constData());
#endif
    if (result == 0) return std::nullopt;
    return QString::fromStdString(IoErrorMessage(errno));
}

}  // namespace vantrel
