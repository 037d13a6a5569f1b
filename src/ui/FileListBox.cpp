#include "FileListBox.h"

#include <QDir>

#include "FixedHeightItemDelegate.h"

namespace vantrel {

FileListBox::FileListBox(int rowHeight, QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new FixedHeightItemDelegate(rowHeight, 0, this));
    setUniformItemSizes(true);
    directory_ = QDir::currentPath();
    ReadFileNames();
}

void FileListBox::SetDirectory(const QString& directory) {
    directory_ = directory;
    ReadFileNames();
}

void FileListBox::ReadFileNames() {
    QDir::setCurrent(directory_);
    // A file the user had picked stays picked when the list is read again.
    const QString picked = currentItem() ? currentItem()->text() : QString();
    clear();
    // The list box sorts as the platform's does, without regard to case.
    addItems(QDir(directory_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    if (!picked.isEmpty()) {
        const QList<QListWidgetItem*> again = findItems(picked, Qt::MatchExactly);
        if (!again.isEmpty()) setCurrentItem(again.first());
    }
}

QStringList FileListBox::FileNames() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) names.append(item(i)->text());
    return names;
}

}  // namespace vantrel
