// The window under a regional setting with a decimal comma: the default
// texts and the unit switch write the comma, and the run reads it.
#include <QLineEdit>
#include <QLocale>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "RadioGroup.h"
#include "StudyView.h"
#include "StudyWindow.h"
#include "UiTestSupport.h"
#include "WindowNumberStyle.h"
#include "numbertext/NumberText.h"

using namespace vantrel;

class CommaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The comma has to come from the environment; when this check fails, QtTest runs none of
        // the tests.
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    }
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    void defaultsShowTheComma() {
        QCOMPARE(WindowNumberStyle().decimalSeparator, ',');
        const QStringList texts{form_->Edit1->text(), form_->Edit2->text(), form_->Edit3->text(),
                                form_->Edit6->text(), form_->Edit4->text(), form_->Edit5->text()};
        QCOMPARE(texts, QStringList({"5,0", "0,02", "0,1", "60,0", "2000,0", "0,005"}));
        QCOMPARE(form_->Edit17->text(), QStringLiteral("result.txt"));
    }

    void switchWritesTheComma() {
        form_->RadioGroup1->SetItemIndex(1);
        // The switch divides by ten: 5,0 becomes 0,5 and 2000,0 becomes 200.
        QCOMPARE(form_->Edit1->text(), QStringLiteral("0,5"));
        QCOMPARE(form_->Edit4->text(), QStringLiteral("200"));
        // With the comma in force a point makes no number, so switching back reports the text as
        // typed.
        form_->Edit3->setText(QStringLiteral("0.01"));
        form_->RadioGroup1->SetItemIndex(0);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("'0.01' は浮動小数点数ではありません.")});
    }

    void runReadsTheComma() {
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QVERIFY(form_->messages.isEmpty());
        QCOMPARE(form_->completions, 1);
    }

    // A full stop under a comma separator: the reason says the text is no
    // number; the Study window's hints show the list that it takes.
    void fullStopIsRefusedWithItsReason() {
        form_->Edit6->setText(QStringLiteral("5.5"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->messages, QStringList{QStringLiteral("Input data is not proper, try again!")});
        QCOMPARE(form_->OutcomeLabel->text(), QStringLiteral("Blade angle \"5.5\": not a number."));
    }

    void studyHintsShowTheSemicolonList() {
        TStudyForm study;
        QVERIFY(study.View->Hint().contains(QStringLiteral("(30;45;60)")));
        QVERIFY(study.InputEdits[0]->toolTip().contains(QStringLiteral("30;45;60")));
        QVERIFY(!study.InputEdits[0]->toolTip().contains(QStringLiteral("30,45")));
        study.TakeInputs(UnitMode::Millimetre, {"5,0", "0,02", "0,1", "60,0", "2000,0", "0,005"});
        QVERIFY(!study.Start());
        QVERIFY2(study.StatusLabel->text().contains(QStringLiteral("type a list (30;45;60)")),
                 qPrintable(study.StatusLabel->text()));
        // The list the hint shows is one the study takes.
        study.InputEdits[3]->setText(QStringLiteral("30;45;60"));
        QVERIFY(study.Start());
        study.Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!study.Running(), 60000);
    }

    // The Study window's unit switch keeps the comma as decimal separator
    // and ";" as the list's.
    void studyUnitSwitchUnderTheComma() {
        TStudyForm study;
        study.TakeInputs(UnitMode::Millimetre, {"5,0", "0,02", "0,1;0,2", "60,0", "1000:2000:500", "0,005"});
        study.UnitBox->setCurrentIndex(1);
        QCOMPARE(study.InputEdits[0]->text(), QStringLiteral("0,5"));
        QCOMPARE(study.InputEdits[2]->text(), QStringLiteral("0,01;0,02"));
        QCOMPARE(study.InputEdits[4]->text(), QStringLiteral("100:200:50"));
        QCOMPARE(study.InputEdits[3]->text(), QStringLiteral("60,0"));
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(CommaTest)
#include "test_ui_comma.moc"
