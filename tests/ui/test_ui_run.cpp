// A calculation run started from the main window: the report in the folder
// shown, the completion dialog before the file list, and the messages and
// error boxes the run shows through the window.
#include <QAbstractButton>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "CompletionDialog.h"
#include "FileListBox.h"
#include "RadioGroup.h"
#include "ProgramRun.h"
#include "UiTestSupport.h"
#include "model/RunState.h"
#include "run/CalculationRun.h"

using namespace vantrel;

class RunTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        QVERIFY(folder_->Valid());
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    // The real dialog, closed with Enter: the report exists while it is
    // open, and the file list names it only after it has closed.
    void defaultsWriteTheReportAndListItAfterTheDialog() {
        bool reportWhileOpen = false;
        bool listedWhileOpen = true;
        form_->showRealFinishForm = true;
        form_->onCompletion = [&] {
            reportWhileOpen = folder_->Dir().exists(QStringLiteral("result.txt"));
            listedWhileOpen = form_->FileListBox1->FileNames().contains(QStringLiteral("result.txt"));
        };
        QVERIFY(form_->FileListBox1->FileNames().isEmpty());
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);

        QCOMPARE(form_->completions, 1);
        QVERIFY(reportWhileOpen);
        QVERIFY(!listedWhileOpen);
        QVERIFY(!form_->FinishForm()->isVisible());
        QCOMPARE(form_->FileListBox1->FileNames(), QStringList{QStringLiteral("result.txt")});
        QVERIFY(form_->messages.isEmpty());
        QVERIFY(form_->errors.isEmpty());

        QFile report(folder_->Dir().filePath(QStringLiteral("result.txt")));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = report.readAll().split('\n');
        QVERIFY(lines.size() > 18);
        QVERIFY(lines[2].startsWith("  Bead Width L (mm)              = 5.0"));
    }

    // Enter in a field, a list or the unit presses the default button.
    void enterPressesOk_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("L field") << "Edit1";
        QTest::newRow("file name") << "Edit17";
        QTest::newRow("file list") << "FileListBox1";
        QTest::newRow("folder list") << "DirectoryListBox1";
        QTest::newRow("unit") << "RadioGroup1";
    }
    void enterPressesOk() {
        QFETCH(QString, control);
        form_->Edit1->setText(QStringLiteral("abc"));
        QWidget* target = form_->findChild<QWidget*>(control);
        if (auto* unit = qobject_cast<RadioGroup*>(target)) target = unit->Item(0);
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(form_->messages, QStringList{QString::fromLatin1(InputNotProperMessage)});
        QCOMPARE(QDir::currentPath(), folder_->Path());
    }

    void enterOnTheFocusedCloseButtonCloses() {
        form_->BitBtn4->setFocus();
        QTest::keyClick(form_->BitBtn4, Qt::Key_Return);
        QVERIFY(!form_->isVisible());
        QVERIFY(form_->messages.isEmpty());
    }

    // Texts that the run refuses: the input message, nothing written.
    void inputMessage_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters in L") << "Edit1" << "abc";
        QTest::newRow("comma in U after four good fields") << "Edit4" << "2000,0";
        QTest::newRow("beyond the double range") << "Edit3" << "1e400";
        QTest::newRow("empty angle") << "Edit6" << "";
    }
    void inputMessage() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        form_->findChild<QLineEdit*>(field)->setText(text);
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->messages, QStringList{QString::fromLatin1(InputNotProperMessage)});
        QCOMPARE(form_->completions, 0);
        QVERIFY(form_->errors.isEmpty());
        QVERIFY(!folder_->Dir().exists(QStringLiteral("result.txt")));
    }

    void fileMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("folder that does not exist") << "missing/result.txt";
        QTest::newRow("empty name") << "";
    }
    void fileMessage() {
        QFETCH(QString, name);
        QFile other(folder_->Dir().filePath(QStringLiteral("other.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        form_->Edit17->setText(name);
        // The list has not seen other.txt; a run that fails must not re-read.
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->messages, QStringList{QString::fromLatin1(FileCannotOpenMessage)});
        QCOMPARE(form_->completions, 0);
        QVERIFY(form_->FileListBox1->FileNames().isEmpty());
    }

    // A floating-point fault ends the run in the error box, with its full
    // stop; no dialog, no refresh of the list.
    void floatingPointFault() {
        form_->Edit6->setText(QStringLiteral("0"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("0 による浮動小数点数除算.")});
        QCOMPARE(form_->completions, 0);
        QVERIFY(form_->messages.isEmpty());
        QVERIFY(form_->FileListBox1->FileNames().isEmpty());
    }

    // The run takes the unit from the selection shown, whatever the unit
    // mode holds.
    void runTakesTheUnitFromTheSelection() {
        form_->RadioGroup1->SetItemIndex(1);
        ProgramRunState().Unit = UnitMode::Millimetre;
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->completions, 1);
        QFile report(folder_->Dir().filePath(QStringLiteral("result.txt")));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.readAll().contains("Surface Speed Uf (cm/s)"));
    }

    // The window's own boxes, as the program shows them: captioned with the
    // program's title, the message without an icon, the error with one,
    // centred on the screen wherever the window stands.
    void programBoxes() {
        TForm1 plain;
        plain.move(0, 0);
        plain.show();
        plain.Edit1->setText(QStringLiteral("abc"));
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::Information;
        QStringList buttons;
        auto look = [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
            const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
            QVERIFY((box->frameGeometry().center() - screenCentre).manhattanLength() <= 2);
        };
        test::PressInModalSoon(Qt::Key_Return, look);
        QTest::mouseClick(plain.BitBtn1, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("test_ui_run"));
        QCOMPARE(text, QString::fromLatin1(InputNotProperMessage));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});

        buttons.clear();
        plain.Edit1->setText(QStringLiteral("5"));
        plain.Edit6->setText(QStringLiteral("0"));
        test::PressInModalSoon(Qt::Key_Return, look);
        QTest::mouseClick(plain.BitBtn1, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("test_ui_run"));
        QCOMPARE(text, QStringLiteral("0 による浮動小数点数除算."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(RunTest)
#include "test_ui_run.moc"
