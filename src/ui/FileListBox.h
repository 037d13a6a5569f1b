#pragma once
#include <QListWidget>

namespace vantrel {

// The names of the files in one folder, sorted by name: no folders, no
// hidden or special files. Choosing a name changes nothing else.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    FileListBox(int rowHeight, QWidget* parent);

    QString Directory() const { return directory_; }
    void SetDirectory(const QString& directory);
    // Re-reads the names. The folder becomes the current directory again, so
    // that a report named without a folder is written where the list shows.
    void ReadFileNames();
    QStringList FileNames() const;

private:
    QString directory_;
};

}  // namespace vantrel
