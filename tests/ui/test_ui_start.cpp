// The main window as the program starts.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTest>

#include "Glyphs.h"
#include "LayoutScale.h"
#include "RadioGroup.h"
#include "ProgramRun.h"
#include "BevelPanel.h"
#include "UiTestSupport.h"
#include "WindowNumberStyle.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"

using namespace vantrel;

// Builds the main window afresh for each test and checks it as it stands before a run: its texts,
// unit, places, colours, tab order and the ways it closes. Before each test, init sets the shared
// unit mode to centimetres, enters a temporary current folder and only then constructs the form,
// so the tests see what construction itself sets. Several tests read the form without showing it;
// those that need focus, key presses or a resize show it first. Tests with a _data partner run
// once per row and find the control by its object name.
class StartTest : public QObject {
    Q_OBJECT
private slots:
    // The unit mode lives outside the form and outlasts it, so it is set to centimetres before the
    // form is constructed. Set afterwards, it would overwrite what the constructor chose, and
    // captionAndUnit would fail.
    void init() {
        ProgramRunState().Unit = UnitMode::Centimetre;  // a previous switch
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
    }
    // The window goes first, while the folder it was opened in still exists.
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    // Because init left the mode at centimetres, the last check passes only if constructing the
    // window writes millimetres back, in step with the selected item 0.
    void captionAndUnit() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Vantrel Analysis"));
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 0);
        QCOMPARE(form_->RadioGroup1->Item(0)->text(), QStringLiteral("  mm"));
        QCOMPARE(form_->RadioGroup1->Item(1)->text(), QStringLiteral("  cm"));
        QVERIFY(ProgramRunState().Unit == UnitMode::Millimetre);
    }

    // The picture of the title bar and the task bar is the desktop entry's
    // icon, in every size a desktop asks for.
    void programIcon() {
        const QIcon icon = ProgramIcon();
        for (int size : {16, 32, 48, 256}) {
            // QIcon may hand back a smaller picture than asked for but does not enlarge one, so
            // the size check below fails if the icon lacks a large enough picture, for instance at
            // 256.
            const QImage picture = icon.pixmap(size, size).toImage();
            // The sampled row scales a height of 44 in 64. The multiplication comes first because
            // the division is integral: for 16 it gives 704 / 64 = 11, for 256 it gives 176,
            // whereas 44 / 64 on its own would be 0.
            QCOMPARE(picture.size(), QSize(size, size));
            // The middle of the web, and the blank corner outside the tile.
            QCOMPARE(picture.pixelColor(size / 2, size * 44 / 64).name(), QStringLiteral("#37474f"));
            QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
        }
    }

    void controlTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label4") << "Label4" << "Bead Width L (mm) ";
        QTest::newRow("Label5") << "Label5" << "Minimum Gap H0 (mm) ";
        QTest::newRow("Label7") << "Label7" << "Blade Thickness ht (mm) ";
        QTest::newRow("Label1") << "Label1" << "Blade Angle θ (deg) ";
        QTest::newRow("Label6") << "Label6" << "Surface Speed U (mm/s) ";
        QTest::newRow("Label9") << "Label9" << "Viscosity μ(Pa.s) ";
        QTest::newRow("Edit1") << "Edit1" << "5.0";
        QTest::newRow("Edit2") << "Edit2" << "0.02";
        QTest::newRow("Edit3") << "Edit3" << "0.1";
        QTest::newRow("Edit6") << "Edit6" << "60.0";
        QTest::newRow("Edit4") << "Edit4" << "2000.0";
        QTest::newRow("Edit5") << "Edit5" << "0.005";
        QTest::newRow("Edit17") << "Edit17" << "result.txt";
        QTest::newRow("GroupBox1") << "GroupBox1" << "Operating Condition";
        QTest::newRow("GroupBox5") << "GroupBox5" << "Save File Name";
        QTest::newRow("RadioGroup1") << "RadioGroup1" << "Unit";
        QTest::newRow("BitBtn1") << "BitBtn1" << "OK";
        // The ampersand marks the accelerator and is part of the text the button returns. It is
        // what makes Alt+C work in closeButtonCarriesItsAccelerator.
        QTest::newRow("BitBtn4") << "BitBtn4" << "Close(&C)";
    }
    void controlTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QObject* control = form_->findChild<QObject*>(name);
        QVERIFY2(control, qPrintable(name));
        // Stays empty if the control is none of the four kinds below. As each row expects a text
        // that is not empty, a control of another kind fails the comparison instead of passing
        // unnoticed.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(control)) shown = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(control)) shown = edit->text();
        else if (auto* box = qobject_cast<QGroupBox*>(control)) shown = box->title();
        else if (auto* button = qobject_cast<QPushButton*>(control)) shown = button->text();
        QCOMPARE(shown, text);
    }

    void minimumGapAndViscosityAreFixed() {
        QVERIFY(!form_->Edit2->isEnabled());
        QVERIFY(!form_->Edit5->isEnabled());
        for (QLineEdit* open : {form_->Edit1, form_->Edit3, form_->Edit4, form_->Edit6, form_->Edit17}) {
            QVERIFY(open->isEnabled());
        }
    }

    // Places at 96 pixels per inch, relative to the parent; on a screen of
    // another logical resolution each number scales with it.
    void layout_data() {
        // Each place is x, y, width, height. Neighbouring fields may overlap: Edit1 covers 16 to
        // 36 downwards while Edit2 starts at 34. Edit6 stands at 253, one pixel right of the other
        // fields in its column.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 613, 374);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(13, 218, 328, 145);
        QTest::newRow("Edit1") << "Edit1" << QRect(252, 16, 60, 21);
        QTest::newRow("Edit2") << "Edit2" << QRect(252, 34, 60, 21);
        QTest::newRow("Edit3") << "Edit3" << QRect(252, 52, 60, 21);
        QTest::newRow("Edit6") << "Edit6" << QRect(253, 73, 60, 21);
        QTest::newRow("Edit4") << "Edit4" << QRect(252, 94, 60, 21);
        QTest::newRow("Edit5") << "Edit5" << QRect(252, 112, 60, 21);
        QTest::newRow("Panel2") << "Panel2" << QRect(21, 13, 277, 192);
        QTest::newRow("Image1") << "Image1" << QRect(2, 2, 273, 188);
        QTest::newRow("BitBtn4") << "BitBtn4" << QRect(490, 305, 100, 40);
        QTest::newRow("DriveComboBox1") << "DriveComboBox1" << QRect(353, 21, 117, 18);
        QTest::newRow("FileListBox1") << "FileListBox1" << QRect(481, 20, 124, 190);
        QTest::newRow("DirectoryListBox1") << "DirectoryListBox1" << QRect(351, 54, 117, 156);
        QTest::newRow("GroupBox5") << "GroupBox5" << QRect(467, 238, 141, 49);
        QTest::newRow("Edit17") << "Edit17" << QRect(20, 18, 101, 20);
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(368, 307, 100, 40);
        QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(361, 236, 81, 53);
    }
    // The form is not shown here, so the places must already be final when its constructor
    // returns.
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        const LayoutScale px = LayoutScale::OfScreen();
        auto* control = form_->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->geometry(), px.Rect(place.x(), place.y(), place.width(), place.height()));
    }

    // The original client area, with the strip of reasons and results
    // below it across the same width.
    void clientAreaIsThePanelAndTheStripBelow() {
        const LayoutScale px = LayoutScale::OfScreen();
        QCOMPARE(form_->size(), px.Size(613, 374 + TForm1::OutcomeStripHeight));
        QCOMPARE(form_->OutcomePanel->geometry(), px.Rect(0, 374, 613, TForm1::OutcomeStripHeight));
    }

    void labelsAreBlueInTheGothicFace() {
        for (QLabel* label : {form_->Label1, form_->Label4, form_->Label5, form_->Label6, form_->Label7,
                              form_->Label9}) {
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            // Calling the scale with one number converts a single length, here the font height in
            // pixels.
            QCOMPARE(label->font().pixelSize(), LayoutScale::OfScreen()(13));
            // QFontInfo reports the font really used, not the one requested, so this fails on a
            // machine where a substitute without Gothic in its name is taken. Either the English
            // or the Japanese form of the name is accepted.
            const QString family = QFontInfo(label->font()).family();
            QVERIFY2(family.contains(QStringLiteral("Gothic")) || family.contains(QStringLiteral("ゴシック")),
                     qPrintable(family));
        }
        QCOMPARE(form_->GroupBox5->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(form_->Edit17->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(form_->BitBtn1->font().pixelSize(), LayoutScale::OfScreen()(16));
    }

    // Tab visits Edit1, Edit3, Edit6, Edit4 and the selected unit, and comes
    // round again.
    void tabCycle() {
        form_->show();
        // Without an active window there is no focus widget, and the key clicks below would have
        // no target.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(QApplication::focusWidget(), form_->Edit1);
        QList<QWidget*> visited;
        // Four stops and a fifth press that returns to Edit1. Edit2 and Edit5 are disabled and so
        // passed over; Edit17 is enabled, yet is no stop either.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        const QList<QWidget*> expected{form_->Edit3, form_->Edit6, form_->Edit4, form_->RadioGroup1->Item(0),
                                       form_->Edit1};
        QCOMPARE(visited, expected);

        // With the other unit selected, Tab from Edit4, the stop just before the unit, must land
        // on that item and not on the first.
        form_->RadioGroup1->SetItemIndex(1);
        form_->Edit4->setFocus();
        QTest::keyClick(form_->Edit4, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->RadioGroup1->Item(1));
    }

    void closeButtonCarriesItsAccelerator() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_.get(), Qt::Key_C, Qt::AltModifier);
        // The accelerator animates the press before it clicks.
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), 60000);
    }


    // Resizing moves nothing: the panel grows with the window, the strip
    // stays at its foot, the controls stay where they were.
    void resizingKeepsTheControlsInPlace() {
        form_->show();
        const QRect edit = form_->Edit1->geometry();
        const QRect ok = form_->BitBtn1->geometry();
        // At 96 pixels per inch the panel goes from 613 x 374 to 733 x 454, and the strip keeps
        // its height while widening to 733.
        form_->resize(form_->size() + QSize(120, 80));
        const int strip = LayoutScale::OfScreen()(TForm1::OutcomeStripHeight);
        QCOMPARE(form_->findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(),
                 form_->rect().adjusted(0, 0, 0, -strip));
        QCOMPARE(form_->OutcomePanel->geometry(), QRect(0, form_->height() - strip, form_->width(), strip));
        QCOMPARE(form_->Edit1->geometry(), edit);
        QCOMPARE(form_->BitBtn1->geometry(), ok);
    }

    // A change of the regional settings takes the separator again.
    void localeChangeTakesTheSeparatorAgain() {
        // A comma stands in for an outdated separator. sendEvent delivers at once, so the next
        // line already sees the result; the expected point presumes settings that use one.
        SetWindowNumberStyle(NumberStyle{','});
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(form_.get(), &change);
        QCOMPARE(WindowNumberStyle().decimalSeparator, '.');
    }

    // Closing the window ends the program's event loop at once: the hidden
    // completion dialog keeps nothing alive, and nothing is asked.
    void closeButtonEndsTheProgram() {
        form_->show();
        // The click waits for the event loop: it is queued here and runs once exec has started.
        // Clicked directly, the window would close before there was a loop to end.
        QTimer::singleShot(0, form_->BitBtn4, [this] { QTest::mouseClick(form_->BitBtn4, Qt::LeftButton); });
        QTimer stuck;
        stuck.setSingleShot(true);
        // Exit code 1 turns a loop that does not end into a failed comparison with 0 instead of a
        // test that hangs.
        connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        stuck.start(60000);  // a program that does not end, not a slow machine
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form_->isVisible());
        QVERIFY(form_->messages.isEmpty());
        QVERIFY(form_->errors.isEmpty());
    }

private:
    // Declared before the form, so that destruction in reverse order also takes the window away
    // before its folder, as cleanup does.
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

// Supplies a main that creates the QApplication and runs the private slots, with init and cleanup
// around each test and each data row.
QTEST_MAIN(StartTest)
#include "test_ui_start.moc"
