// The unit switch of the main window: labels, rescaled fields, the unit
// mode, and a field that is not a number.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "RadioGroup.h"
#include "ProgramRun.h"
#include "UiTestSupport.h"
#include "model/RunState.h"

using namespace vantrel;

namespace {

QStringList LengthFields(const TForm1& form) {
    return {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text()};
}

QStringList Labels(const TForm1& form) {
    return {form.Label4->text(), form.Label5->text(), form.Label7->text(), form.Label6->text()};
}

const QStringList CentimetreLabels{"Bead Width L (cm)", "Minimum Gap H0 (cm)", "Blade Thickness ht (cm) ",
                                   "Surface Speed Uf (cm/s) "};
const QStringList MillimetreLabels{"Bead Width L (mm)", "Minimum Gap H0 (mm)", "Blade Thickness ht (mm) ",
                                   "Surface Speed Uf (mm/s) "};

}  // namespace

class UnitSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    void toCentimetresAndBack() {
        QTest::mouseClick(form_->RadioGroup1->Item(1), Qt::LeftButton);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 1);
        QCOMPARE(Labels(*form_), CentimetreLabels);
        QCOMPARE(LengthFields(*form_), QStringList({"0.5", "0.002", "0.01", "200"}));
        QCOMPARE(form_->Edit6->text(), QStringLiteral("60.0"));
        QCOMPARE(form_->Edit5->text(), QStringLiteral("0.005"));
        QVERIFY(ProgramRunState().Unit == UnitMode::Centimetre);

        QTest::mouseClick(form_->RadioGroup1->Item(0), Qt::LeftButton);
        QCOMPARE(Labels(*form_), MillimetreLabels);
        QCOMPARE(LengthFields(*form_), QStringList({"5", "0.02", "0.1", "2000"}));
        QCOMPARE(form_->Label1->text(), QStringLiteral("Blade Angle θ (deg) "));
        QCOMPARE(form_->Label9->text(), QStringLiteral("Viscosity μ(Pa.s) "));
        QVERIFY(ProgramRunState().Unit == UnitMode::Millimetre);
        QVERIFY(form_->errors.isEmpty());
    }

    void arrowKeysSwitchToo() {
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->RadioGroup1->Item(0)->setFocus();
        QTest::keyClick(form_->RadioGroup1->Item(0), Qt::Key_Down);
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 1);
        QCOMPARE(form_->Edit1->text(), QStringLiteral("0.5"));
    }

    void selectingTheSelectedItemChangesNothing() {
        QTest::mouseClick(form_->RadioGroup1->Item(0), Qt::LeftButton);
        form_->RadioGroup1->SetItemIndex(0);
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
        QTest::newRow("blanks and a sign") << "  -12.5 " << "-1.25" << "-12.5";
        QTest::newRow("exponent form in") << "2E3" << "200" << "2000";
        QTest::newRow("a third stays at 15 digits") << "0.333333333333333" << "0.0333333333333333"
                                                    << "0.333333333333333";
    }
    void scaledTexts() {
        QFETCH(QString, millimetres);
        QFETCH(QString, centimetres);
        QFETCH(QString, millimetresAgain);
        form_->Edit1->setText(millimetres);
        form_->RadioGroup1->SetItemIndex(1);
        QCOMPARE(form_->Edit1->text(), centimetres);
        form_->RadioGroup1->SetItemIndex(0);
        QCOMPARE(form_->Edit1->text(), millimetresAgain);
        QVERIFY(form_->errors.isEmpty());
    }

    void fieldThatIsNoNumberStopsTheSwitch() {
        form_->Edit3->setText(QStringLiteral("abc"));
        QTest::mouseClick(form_->RadioGroup1->Item(1), Qt::LeftButton);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("'abc' は浮動小数点数ではありません.")});
        QCOMPARE(form_->RadioGroup1->ItemIndex(), 1);
        QCOMPARE(Labels(*form_), CentimetreLabels);
        QCOMPARE(LengthFields(*form_), QStringList({"0.5", "0.002", "abc", "2000.0"}));
        QVERIFY(ProgramRunState().Unit == UnitMode::Millimetre);
    }

    void emptyFieldIsNamedEmpty() {
        form_->Edit4->setText(QString());
        form_->RadioGroup1->SetItemIndex(1);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("'' は浮動小数点数ではありません.")});
        QCOMPARE(LengthFields(*form_), QStringList({"0.5", "0.002", "0.01", ""}));
    }

    // The product of a value near the top of the extended range overflows:
    // the switch stops there as it does at a text that is no number.
    void overflowStopsTheSwitch() {
        form_->RadioGroup1->SetItemIndex(1);
        form_->Edit3->setText(QStringLiteral("1e4932"));
        form_->RadioGroup1->SetItemIndex(0);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("浮動小数点数のオーバーフロー.")});
        QCOMPARE(LengthFields(*form_), QStringList({"5", "0.02", "1e4932", "200"}));
        QVERIFY(ProgramRunState().Unit == UnitMode::Centimetre);
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(UnitSwitchTest)
#include "test_ui_unit_switch.moc"
