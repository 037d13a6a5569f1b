/*
 * Lists the current directory's ancestors, the directory itself and its subfolders, and lets a
 * double-click change the process's directory. OpenFolder enters the folder first, and only on
 * success rereads the current path, rebuilds the rows and emits DirectoryChanged; a failure emits
 * Failed and leaves the list untouched.
 */
#include "DirectoryListBox.h"

#include <QDir>
#include <QStyle>

#include "FixedHeightItemDelegate.h"
#include "FolderAccess.h"

namespace vantrel {

namespace {

// Must differ from LevelRole, because both values are stored on the same item.
constexpr int PathRole = Qt::UserRole;

QListWidgetItem* Entry(const QIcon& icon, const QString& text, const QString& path, int level) {
    auto* item = new QListWidgetItem(icon, text);
    item->setData(PathRole, path);
    item->setData(FixedHeightItemDelegate::LevelRole, level);
    return item;
}

}  // namespace

DirectoryListBox::DirectoryListBox(int rowHeight, QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new FixedHeightItemDelegate(rowHeight, rowHeight / 2 + 1, this));
    setUniformItemSizes(true);
    setIconSize(QSize(rowHeight - 2, rowHeight - 2));
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenFolder(EntryPath(item)); });
    directory_ = QDir::currentPath();
    ReadFolders();
}

QString DirectoryListBox::EntryPath(const QListWidgetItem* item) {
    return item ? item->data(PathRole).toString() : QString();
}

bool DirectoryListBox::OpenFolder(const QString& path) {
    if (const auto error = EnterFolder(path)) {
        emit Failed(*error);
        return false;
    }
    // Read back from the process rather than copied from the argument, so a relative path such as
    // ".." is stored as an absolute one.
    directory_ = QDir::currentPath();
    ReadFolders();
    emit DirectoryChanged(directory_);
    return true;
}

void DirectoryListBox::ReadFolders() {
    // Deletes the items, including the one just double-clicked, so no item pointer may be used
    // across this call; OpenFolder works from the path text instead.
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // From the root down: every ancestor, then the folder itself.
    QList<QDir> path;
    for (QDir dir(directory_);; ) {
        path.prepend(dir);
        if (dir.isRoot() || !dir.cdUp()) break;
    }
    int level = 0;
    QListWidgetItem* current = nullptr;
    for (const QDir& dir : path) {
        // The root has no directory name of its own, so its whole path is shown.
        const QString text = dir.isRoot() ? QDir::toNativeSeparators(dir.absolutePath()) : dir.dirName();
        current = Entry(open, text, dir.absolutePath(), level++);
        addItem(current);
    }
    const QDir here(directory_);
    const QStringList children =
        here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : children) {
        addItem(Entry(closed, name, here.absoluteFilePath(name), level));
    }
    // The last ancestor row is the directory itself. For /usr/lib the rows have levels 0, 1 and 2,
    // "lib" is selected and its subfolders get level 3.
    setCurrentItem(current);
}

}  // namespace vantrel
