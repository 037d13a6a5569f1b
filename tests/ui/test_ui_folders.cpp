// The drive, folder and file lists: the folder shown is the current
// directory, and a report named without a folder lands there.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "FileListBox.h"
#include "UiTestSupport.h"

using namespace vantrel;

namespace {

// Builds a small folder tree, opens the form on it and steers the lists with mouse events as a
// user would. The state shared by the lists, the run and the tests is the process's current
// directory: opening a folder or drive changes it, and a relative report name is resolved against
// it. Most checks therefore compare that directory with what the lists show. The tree has to exist
// before the form is built, and the window has to be exposed before the first click.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Compares full paths because an entry's text is just one level's name, which may occur twice
// along a path. Returns null when the folder has no entry.
QListWidgetItem* EntryFor(const DirectoryListBox& list, const QString& path) {
    for (int i = 0; i < list.count(); ++i) {
        if (DirectoryListBox::EntryPath(list.item(i)) == path) return list.item(i);
    }
    return nullptr;
}

QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts.append(list.item(i)->text());
    return texts;
}

void DoubleClick(QListWidget& list, QListWidgetItem* item) {
    // A double click is a click followed by the double-click event; QtTest
    // sends only the latter to a widget.
    const QPoint at = list.visualItemRect(item).center();
    // Item rectangles are in viewport coordinates, so the events go to the viewport and not to the
    // list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class FoldersTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        QVERIFY(folder_->Valid());
        QVERIFY(folder_->Dir().mkdir(QStringLiteral("beta")));
        QVERIFY(folder_->Dir().mkdir(QStringLiteral("Alpha")));
        // Names with a leading dot, this folder and .secret below, must appear in neither list.
        QVERIFY(folder_->Dir().mkdir(QStringLiteral(".hidden")));
        Touch(folder_->Dir().filePath(QStringLiteral("b.txt")));
        Touch(folder_->Dir().filePath(QStringLiteral("A.dat")));
        Touch(folder_->Dir().filePath(QStringLiteral(".secret")));
        // Built last, since the tests expect the lists to hold these entries without a refresh.
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
        // Mouse events reach the lists only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() {
        // The form goes first, while the folder it shows still exists.
        form_.reset();
        folder_.reset();
    }

    // The path from the root, one entry per level, then the subfolders.
    void folderListShowsThePathThenTheSubfolders() {
        const DirectoryListBox& list = *form_->DirectoryListBox1;
        QCOMPARE(list.Directory(), folder_->Path());
        // The leading slash yields an empty part, which is dropped; the root is added by hand. For
        // /tmp/x the list must read /, tmp, x, Alpha, beta.
        const QStringList levels = folder_->Path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QStringList expected{QStringLiteral("/")};
        expected += levels;
        expected += QStringList{QStringLiteral("Alpha"), QStringLiteral("beta")};
        QCOMPARE(Texts(list), expected);
        // The current entry is the shown folder, which stands before its subfolders and so is not
        // the last one.
        QCOMPARE(DirectoryListBox::EntryPath(list.currentItem()), folder_->Path());
    }

    void fileListHoldsVisibleFilesSortedByName() {
        QCOMPARE(form_->FileListBox1->FileNames(), QStringList({"A.dat", "b.txt"}));
    }

    void doubleClickOpensAFolderAndTheRunWritesThere() {
        const QString beta = folder_->Dir().filePath(QStringLiteral("beta"));
        // A file found only in beta, so the file list cannot pass by still showing the parent's
        // files.
        Touch(beta + QStringLiteral("/inside.txt"));
        DoubleClick(*form_->DirectoryListBox1, EntryFor(*form_->DirectoryListBox1, beta));
        QCOMPARE(QDir::currentPath(), beta);
        QCOMPARE(form_->DirectoryListBox1->Directory(), beta);
        QCOMPARE(form_->FileListBox1->FileNames(), QStringList{QStringLiteral("inside.txt")});

        // The report is named just result.txt, so it lands in whatever folder is current when the
        // run writes it.
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->completions, 1);
        QVERIFY(QFile::exists(beta + QStringLiteral("/result.txt")));
        QVERIFY(!folder_->Dir().exists(QStringLiteral("result.txt")));
        // No click came between the run and this check: the run itself must have the list read
        // again.
        QCOMPARE(form_->FileListBox1->FileNames(), QStringList({"inside.txt", "result.txt"}));
    }

    void doubleClickOnAnAncestorGoesUp() {
        // For a path without a trailing slash, absolutePath() gives the folder above: /tmp/x gives
        // /tmp.
        const QString parent = QFileInfo(folder_->Path()).absolutePath();
        DoubleClick(*form_->DirectoryListBox1, EntryFor(*form_->DirectoryListBox1, parent));
        QCOMPARE(QDir::currentPath(), parent);
        // Seen from the parent, the folder left behind must still be listed.
        QVERIFY(EntryFor(*form_->DirectoryListBox1, folder_->Path()));
    }

    // Choosing a file in the list changes neither the file name nor the
    // folder.
    void choosingAFileChangesNothingElse() {
        QListWidget& files = *form_->FileListBox1;
        // Item 1 is b.txt, as the list is sorted and A.dat comes first.
        QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(files.item(1)).center());
        QCOMPARE(files.currentItem()->text(), QStringLiteral("b.txt"));
        QCOMPARE(form_->Edit17->text(), QStringLiteral("result.txt"));
        QCOMPARE(QDir::currentPath(), folder_->Path());
    }

    // The run's refresh re-reads the list and makes its folder current again.
    void refreshMakesTheListsFolderCurrentAgain() {
        // Changes the directory behind the lists' back; they still show the test folder.
        QDir::setCurrent(folder_->Dir().filePath(QStringLiteral("Alpha")));
        form_->FileListBox1->ReadFileNames();
        QCOMPARE(QDir::currentPath(), folder_->Path());
    }

    // A folder that cannot be entered: the error box, and everything stays.
    void folderThatCannotBeEntered() {
        const QString beta = folder_->Dir().filePath(QStringLiteral("beta"));
        // Looked up before the folder is removed. The list is not read again in between, so the
        // entry stays and can still be double-clicked.
        QListWidgetItem* entry = EntryFor(*form_->DirectoryListBox1, beta);
        QVERIFY(QDir(beta).removeRecursively());
        DoubleClick(*form_->DirectoryListBox1, entry);
        // Exactly one message, although DoubleClick sends a click and a double click.
        QCOMPARE(form_->errors, QStringList{QStringLiteral("ファイルが見つかりません.")});
        QCOMPARE(QDir::currentPath(), folder_->Path());
        QCOMPARE(form_->DirectoryListBox1->Directory(), folder_->Path());
        QCOMPARE(form_->FileListBox1->FileNames(), QStringList({"A.dat", "b.txt"}));
    }

    void drivesStartWithTheRootAndShowTheCurrentOne() {
        const QStringList roots = FileSystemRoots();
        // first() needs a non-empty list, so this check has to come before it.
        QVERIFY(!roots.isEmpty());
        QCOMPARE(roots.first(), QDir::rootPath());
        for (const QString& root : roots.mid(1)) {
            QVERIFY2(root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/mnt/")),
                     qPrintable(root));
        }
        QCOMPARE(form_->DriveComboBox1->currentData().toString(), QDir::rootPath());
    }

    void choosingADriveOpensItsRoot() {
        QSignalSpy chosen(form_->DriveComboBox1, &DriveComboBox::DriveChosen);
        // QComboBox sends activated for a user's choice even if that entry is already current, so
        // choosing the root again must still open it. Setting the index from code would not send
        // it.
        form_->DriveComboBox1->activated(0);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(QDir::currentPath(), QDir::rootPath());
        QCOMPARE(form_->DirectoryListBox1->Directory(), QDir::rootPath());
        QCOMPARE(form_->FileListBox1->Directory(), QDir::rootPath());
    }

private:
    // Declared before the form, so that it is destroyed after it even without cleanup().
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(FoldersTest)
#include "test_ui_folders.moc"
