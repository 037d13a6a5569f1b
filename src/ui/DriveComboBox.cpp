#include "DriveComboBox.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace vantrel {

namespace {
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity RootCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity RootCase = Qt::CaseSensitive;
#endif
}  // namespace

QStringList FileSystemRoots() {
    QStringList roots;
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives()) roots.append(drive.absoluteFilePath());
#else
    roots.append(QStringLiteral("/"));
    // Removable and added disks; the system's own mounts (/proc, /sys, /run)
    // are no places for a report.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || roots.contains(root)) continue;
        if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/mnt/"))) {
            roots.append(root);
        }
    }
    std::sort(roots.begin() + 1, roots.end());
#endif
    return roots;
}

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    ReadDrives();
    // Only the user's choice moves the folder list; showing the drive of a
    // folder opened there does not.
    connect(this, &QComboBox::activated, this, [this](int index) { emit DriveChosen(itemData(index).toString()); });
}

void DriveComboBox::ReadDrives() {
    clear();
    for (const QString& root : FileSystemRoots()) addItem(QDir::toNativeSeparators(root), root);
}

void DriveComboBox::ShowDriveOf(const QString& folder) {
    const QString path = QDir::cleanPath(folder) + QLatin1Char('/');
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        QString root = itemData(i).toString();
        if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
        if (path.startsWith(root, RootCase) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) setCurrentIndex(best);
}

}  // namespace vantrel
