// The unit switch of the main window: labels, rescaled fields, the unit
// mode, and a field that is not a number.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "RadioGroup.h"
#include "ProgramRun.h"
#include "UiTestSupport.h"
#include "model/RunState.h"

using namespace vantrel;

namespace {

// Gives the texts of the four fields that a switch rescales, from Edit1 to Edit4. Edit5 and Edit6
// are left out because a switch keeps their texts; the tests compare those two on their own.
QStringList LengthFields(const TForm1& form) {
    return {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text()};
}

// Label7 comes before Label6, so that the blade thickness stands before the speed, as in
// LengthFields and in the two lists below. A change of order here has to be made in both lists
// too.
QStringList Labels(const TForm1& form) {
    return {form.Label4->text(), form.Label5->text(), form.Label7->text(), form.Label6->text()};
}

// The blanks at the ends count, since QCOMPARE compares whole strings. After a switch the first
// two labels end without a blank and the last two with one. Before the first switch the first two
// end with a blank as well, which is why the tests that expect no switch write them differently.
const QStringList CentimetreLabels{"Bead Width L (cm)", "Minimum Gap H0 (cm)", "Blade Thickness ht (cm) ",
                                   "Surface Speed Uf (cm/s) "};
const QStringList MillimetreLabels{"Bead Width L (mm)", "Minimum Gap H0 (mm)", "Blade Thickness ht (mm) ",
                                   "Surface Speed Uf (mm/s) "};

}  // namespace

class UnitSwitchTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each data row, so every case starts
    // from a new form with the default texts in millimetres and an empty list of errors. The
    // folder is made first and so is there for the form's whole life.
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        // The form goes before the folder, in the reverse of the order in init().
        form_.reset();
        folder_.reset();
    }

    void toCentimetresAndBack() {
        QTest::mouseClick(form_->RadioGroup1->Item(1), Qt::LeftButton);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 1);
        QCOMPARE(Labels(*form_), CentimetreLabels);
        // Lengths and speed are all divided by ten: 5.0 mm becomes 0.5 cm and 2000.0 mm/s becomes
        // 200 cm/s.
        QCOMPARE(LengthFields(*form_), QStringList({"0.5", "0.002", "0.01", "200"}));
        // The angle and the viscosity hold no unit that the switch changes. Their texts are not
        // even written anew, or "60.0" would have become "60".
        QCOMPARE(form_->Edit6->text(), QStringLiteral("60.0"));
        QCOMPARE(form_->Edit5->text(), QStringLiteral("0.005"));
        QVERIFY(ProgramRunState().Unit == UnitMode::Centimetre);

        QTest::mouseClick(form_->RadioGroup1->Item(0), Qt::LeftButton);
        QCOMPARE(Labels(*form_), MillimetreLabels);
        // The way back does not restore the first texts: "5.0" returns as "5" and "2000.0" as
        // "2000", because a switch writes the number it has computed and not the text it once
        // read.
        QCOMPARE(LengthFields(*form_), QStringList({"5", "0.02", "0.1", "2000"}));
        QCOMPARE(form_->Label1->text(), QStringLiteral("Blade Angle θ (deg) "));
        QCOMPARE(form_->Label9->text(), QStringLiteral("Viscosity μ(Pa.s) "));
        QVERIFY(ProgramRunState().Unit == UnitMode::Millimetre);
        QVERIFY(form_->errors.isEmpty());
    }

    // Each field tells its accepted range in the unit shown.
    void toolTipsFollowTheUnit() {
        for (QLineEdit* e : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6}) {
            QVERIFY2(!e->toolTip().isEmpty(), qPrintable(e->objectName()));
        }
        QVERIFY(form_->Edit1->toolTip().contains(QStringLiteral("in mm: 0.01 to 60")));
        QVERIFY(form_->Edit4->toolTip().contains(QStringLiteral("mm/s")));
        QVERIFY(form_->Edit6->toolTip().contains(QStringLiteral("below 90")));
        // Selecting by SetItemIndex runs the same switch as a mouse click, so the tool tips have
        // to follow here too.
        form_->RadioGroup1->SetItemIndex(1);
        QVERIFY(form_->Edit1->toolTip().contains(QStringLiteral("in cm: 0.001 to 6")));
        QVERIFY(form_->Edit3->toolTip().contains(QStringLiteral("in cm")));
        QVERIFY(form_->Edit4->toolTip().contains(QStringLiteral("cm/s")));
    }

    // The whole tool tips, as the window has always written them.
    void toolTipTexts() {
        const QString mm[] = {
            QStringLiteral("Bead width L in mm: 0.01 to 60 (1 to 6000 grid spacings of 0.01 mm)"),
            QStringLiteral("Minimum gap H0 in mm: above 0. Fixed here; the Study window varies it"),
            QStringLiteral("Blade thickness ht in mm: 0 or more"),
            QStringLiteral("Surface speed U in mm/s: above 0"),
            QStringLiteral("Viscosity μ in Pa·s: above 0. Fixed here; the Study window varies it"),
            QStringLiteral("Blade angle θ in degrees: above 0 and below 90")};
        // The order is that of the texts above, with the viscosity (Edit5) before the angle
        // (Edit6).
        QLineEdit* const edits[] = {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6};
        for (int k = 0; k < 6; ++k) QCOMPARE(edits[k]->toolTip(), mm[k]);
        form_->RadioGroup1->SetItemIndex(1);
        // Both units allow the same widths: 6000 spacings of 0.01 mm are 60 mm, and 6000 spacings
        // of 0.001 cm are 6 cm.
        QCOMPARE(form_->Edit1->toolTip(),
                 QStringLiteral("Bead width L in cm: 0.001 to 6 (1 to 6000 grid spacings of 0.001 cm)"));
        QCOMPARE(form_->Edit4->toolTip(), QStringLiteral("Surface speed U in cm/s: above 0"));
    }

    void arrowKeysSwitchToo() {
        // Key presses and focus need an active window, so the test waits for it before it sets the
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->RadioGroup1->Item(0)->setFocus();
        QTest::keyClick(form_->RadioGroup1->Item(0), Qt::Key_Down);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 1);
        QCOMPARE(form_->Edit1->text(), QStringLiteral("0.5"));
    }

    void selectingTheSelectedItemChangesNothing() {
        QTest::mouseClick(form_->RadioGroup1->Item(0), Qt::LeftButton);
        form_->RadioGroup1->SetItemIndex(0);
        // "5.0" and "2000.0" still have their final zeros, which proves that the fields were not
        // rewritten; even a scaling by one would have left "5" and "2000".
        QCOMPARE(LengthFields(*form_), QStringList({"5.0", "0.02", "0.1", "2000.0"}));
        QCOMPARE(form_->Label4->text(), QStringLiteral("Bead Width L (mm) "));
    }

    // Each field is read as shown, scaled at extended precision and written
    // with 15 significant digits.
    void scaledTexts_data() {
        QTest::addColumn<QString>("millimetres");
        QTest::addColumn<QString>("centimetres");
        QTest::addColumn<QString>("millimetresAgain");
        QTest::newRow("below 0.0001 takes the exponent") << "0.0005" << "5E-5" << "0.0005";
        QTest::newRow("1e16 stays in the exponent") << "1e16" << "1E15" << "1E16";
        // A switch asks only for a number, not for one in the accepted range: a negative width is
        // scaled like any other.
        QTest::newRow("blanks and a sign") << "  -12.5 " << "-1.25" << "-12.5";
        QTest::newRow("exponent form in") << "2E3" << "200" << "2000";
        QTest::newRow("a third stays at 15 digits") << "0.333333333333333" << "0.0333333333333333"
                                                    << "0.333333333333333";
    }
    void scaledTexts() {
        QFETCH(QString, millimetres);
        QFETCH(QString, centimetres);
        QFETCH(QString, millimetresAgain);
        // Only Edit1 is changed. The other fields keep their valid defaults, so that the switch
        // can go through.
        form_->Edit1->setText(millimetres);
        form_->RadioGroup1->SetItemIndex(1);
        QCOMPARE(form_->Edit1->text(), centimetres);
        form_->RadioGroup1->SetItemIndex(0);
        QCOMPARE(form_->Edit1->text(), millimetresAgain);
        QVERIFY(form_->errors.isEmpty());
    }

    // A switch converts every field or changes nothing: after its message
    // the fields, the labels, the selection and the unit are as before, so
    // that the fixed minimum gap can never be left in the wrong unit.
    void failedSwitchChangesNothing_data() {
        QTest::addColumn<int>("from");  // the item selected before the switch
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("'%1' は浮動小数点数ではありません.");
        // Item 0 is millimetres and item 1 centimetres, so the two passes cover both directions.
        // The direction in the row name keeps the names apart.
        for (int from : {0, 1}) {
            const char* direction = from == 0 ? "mm to cm, " : "cm to mm, ";
            for (const char* field : {"Edit1", "Edit3", "Edit4"}) {
                QTest::addRow("%sempty %s", direction, field) << from << field << "" << notANumber.arg(QString());
                QTest::addRow("%sabc in %s", direction, field) << from << field << "abc" << notANumber.arg("abc");
            }
            // The product of a value at the top of the extended range
            // overflows only when it grows.
            if (from == 1) {
                // The largest extended value is about 1.19e4932. So 1e4932 can still be read, but
                // ten times as much cannot be held, while a tenth of it, in the other direction,
                // would convert without a message.
                QTest::addRow("%soverflow in Edit3", direction)
                    << from << "Edit3" << "1e4932" << QStringLiteral("浮動小数点数のオーバーフロー.");
            }
        }
    }
    void failedSwitchChangesNothing() {
        QFETCH(int, from);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // This comes before the bad text is set: with from = 1 it is itself a switch, and it has
        // to succeed.
        form_->RadioGroup1->SetItemIndex(from);
        form_->findChild<QLineEdit*>(field)->setText(text);
        // Taken after the bad text is in place, so that this text too must survive the failed
        // switch.
        const QStringList fields = LengthFields(*form_);
        const QStringList labels = Labels(*form_);
        const UnitMode unit = ProgramRunState().Unit;

        QTest::mouseClick(form_->RadioGroup1->Item(1 - from), Qt::LeftButton);
        QCOMPARE(form_->errors, QStringList{message});
        QCOMPARE(form_->RadioGroup1->ItemIndex(), from);
        QCOMPARE(LengthFields(*form_), fields);
        QCOMPARE(Labels(*form_), labels);
        QVERIFY(ProgramRunState().Unit == unit);
        QCOMPARE(form_->Edit6->text(), QStringLiteral("60.0"));
        QCOMPARE(form_->Edit5->text(), QStringLiteral("0.005"));

        // Mended, the field switches as usual.
        form_->findChild<QLineEdit*>(field)->setText(QStringLiteral("1"));
        QTest::mouseClick(form_->RadioGroup1->Item(1 - from), Qt::LeftButton);
        // The list of errors is not emptied in between, so a size of 1 means that the second try
        // added no message.
        QCOMPARE(form_->errors.size(), 1);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 1 - from);
        // The gap must have been converted once only. Had the failed try from millimetres already
        // changed it, 0.0002 would stand here.
        QCOMPARE(form_->Edit2->text(), from == 0 ? QStringLiteral("0.002") : QStringLiteral("0.02"));
    }

    // The hands-on case: an empty bead width, mm to cm and back, then a run
    // with the bead width typed again reads the default minimum gap.
    void gapStaysRightAfterAFailedSwitch() {
        form_->Edit1->setText(QString());
        QTest::mouseClick(form_->RadioGroup1->Item(1), Qt::LeftButton);
        QTest::mouseClick(form_->RadioGroup1->Item(0), Qt::LeftButton);
        // One message for two clicks: the first switch fails and leaves item 0 selected, so the
        // second click selects what is already selected and converts nothing.
        QCOMPARE(form_->errors.size(), 1);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 0);
        QCOMPARE(form_->Edit2->text(), QStringLiteral("0.02"));
        QCOMPARE(form_->Label5->text(), QStringLiteral("Minimum Gap H0 (mm) "));
        form_->Edit1->setText(QStringLiteral("5.0"));
        form_->BitBtn1->click();
        QCOMPARE(form_->completions, 1);
        // The run holds the gap in centimetres, so the 0.02 mm shown is read as 0.002.
        QCOMPARE(ProgramRunState().Parameters.H0, 0.002);
    }

    // An arrow key that meets a field which is no number leaves the focus
    // on the selected item.
    void arrowKeyOnAFailedSwitch() {
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->Edit4->setText(QStringLiteral("x"));
        form_->RadioGroup1->Item(0)->setFocus();
        QTest::keyClick(form_->RadioGroup1->Item(0), Qt::Key_Down);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 0);
        // The focus may come back only after the key event has been handled, so it is polled for
        // up to 60 seconds. The errors are counted after that, which also catches a second message
        // that arrives during the wait.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form_->RadioGroup1->Item(0), 60000);
        QCOMPARE(form_->errors.size(), 1);
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(UnitSwitchTest)
#include "test_ui_unit_switch.moc"
