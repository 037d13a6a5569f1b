#pragma once
#include <QListWidget>

namespace vantrel {

// The folder list: the path from the root down to the current folder, one
// entry per level, then that folder's subfolders, indented one step more.
// The folder it shows is always the process's current directory.
class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    DirectoryListBox(int rowHeight, QWidget* parent);

    QString Directory() const { return directory_; }
    // Enters a folder and shows it; false, with Failed() raised, when the
    // folder cannot be entered, in which case everything stays as it was.
    bool OpenFolder(const QString& path);
    // The path of a listed entry.
    static QString EntryPath(const QListWidgetItem* item);

signals:
    void DirectoryChanged(const QString& directory);
    void Failed(const QString& message);

private:
    void ReadFolders();

    QString directory_;
};

}  // namespace vantrel
