// The window under a regional setting with a decimal comma: the default
// texts and the unit switch write the comma, and the run reads it.
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "RadioGroup.h"
#include "UiTestSupport.h"
#include "WindowNumberStyle.h"
#include "numbertext/NumberText.h"

using namespace vantrel;

// Drives the form while the system locale has a decimal comma. Each test gets a new temporary
// current folder and a new form, so neither edited texts nor counts of runs carry over. The checks
// go from the texts first shown, through a unit switch, to a run started by its button.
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

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(CommaTest)
#include "test_ui_comma.moc"
