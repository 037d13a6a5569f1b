#pragma once
#include <QComboBox>

namespace vantrel {

// The file-system roots a user can enter: the drives on Windows; elsewhere
// "/" and the volumes mounted under /media and /mnt.
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent);

    // Shows the root that holds a folder, without choosing it.
    void ShowDriveOf(const QString& folder);

signals:
    // The user chose a root; the folder list is to move there.
    void DriveChosen(const QString& root);

private:
    void ReadDrives();
};

// The roots listed by the drive selector, in the order shown.
QStringList FileSystemRoots();

}  // namespace vantrel
