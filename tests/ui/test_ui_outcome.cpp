// What the main window says under its controls after a run or a unit
// switch: the reason a run was refused or failed, with the field marked,
// after the box that the run shows unchanged; a completed run's results,
// copyable; and both cleared by the next run.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RadioGroup.h"
#include "UiTestSupport.h"

using namespace vantrel;

namespace {

// A field marked by a reason: its base colour is no longer the palette's.
bool Marked(const QLineEdit* field) {
    return field->palette().color(QPalette::Base) != QApplication::palette(field).color(QPalette::Base);
}

}  // namespace

class OutcomeTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        QVERIFY(folder_->Valid());
        form_ = std::make_unique<test::ProbeForm>();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    // Each refusal: the box's text as it always was, then the field, its
    // text and why, as the command line's second line says it.
    void refusalNamesTheField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("letters") << "Edit4" << "fast" << "Surface speed \"fast\": not a number.";
        QTest::newRow("empty") << "Edit1" << "" << "Bead width \"\": not a number.";
        QTest::newRow("with a unit") << "Edit1" << "4mm" << "Bead width \"4mm\": not a number.";
        QTest::newRow("steep angle") << "Edit6" << "95"
                                     << "Blade angle \"95\": the blade angle must be at least 0 and below 90.";
        QTest::newRow("too wide") << "Edit1" << "61"
                                  << "Bead width \"61\": the bead width gives N = 6,100 nodes; at most 6,000 "
                                     "(60.00 mm).";
        QTest::newRow("beyond double") << "Edit3" << "1e4000" << "Blade thickness \"1e4000\": too large for a double.";
    }
    void refusalNamesTheField() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        auto* edit = form_->findChild<QLineEdit*>(field);
        edit->setText(text);
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);

        QCOMPARE(form_->messages, QStringList{QStringLiteral("Input data is not proper, try again!")});
        QCOMPARE(form_->completions, 0);
        QCOMPARE(form_->OutcomeLabel->text(), reason);
        QVERIFY(Marked(edit));
        QVERIFY(edit->toolTip().startsWith(form_->OutcomeLabel->text()));
        for (QLineEdit* other : {form_->Edit1, form_->Edit3, form_->Edit6, form_->Edit4, form_->Edit17}) {
            if (other != edit) QVERIFY2(!Marked(other), qPrintable(other->objectName()));
        }
        QVERIFY(!form_->CopyResultsButton->isEnabled());
    }

    // A fault keeps its Japanese box and gets its likely cause in English.
    void faultGivesItsLikelyCause() {
        form_->Edit2->setText(QStringLiteral("0"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("0 による浮動小数点数除算.")});
        QCOMPARE(form_->OutcomeLabel->text(),
                 QStringLiteral("Likely cause: the minimum gap is 0. The report keeps what was written before."));
    }

    // A report that cannot be created: the path and the system's reason,
    // and the name field marked.
    void badSaveNameGivesThePathAndTheReason() {
        form_->Edit17->setText(QStringLiteral("no-such-folder/r.txt"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->messages, QStringList{QStringLiteral("File can not open!")});
        const QString path = folder_->Dir().filePath(QStringLiteral("no-such-folder/r.txt"));
        QCOMPARE(form_->OutcomeLabel->text(),
                 QStringLiteral("Cannot create the report \"%1\": No such file or directory.").arg(path));
        QVERIFY(Marked(form_->Edit17));
        QVERIFY(!Marked(form_->Edit1));
    }

    // The next run takes the reason and the mark away; a completed run
    // shows its figures, the >1 % line among them, and "Copy" copies all.
    void nextRunClearsTheReasonAndShowsTheResults() {
        form_->Edit4->setText(QStringLiteral("fast"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QVERIFY(Marked(form_->Edit4));

        form_->Edit4->setText(QStringLiteral("2000.0"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->completions, 1);
        QVERIFY(!Marked(form_->Edit4));
        QVERIFY(!form_->Edit4->toolTip().contains(QStringLiteral("not a number")));
        const QStringList shown = form_->OutcomeLabel->text().split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0], QStringLiteral("Hp = 10.48 µm   Hp/H0 = 0.5239   Q = 2.0957E+01 mm3/s.mm"));
        QCOMPARE(shown[1], QStringLiteral("Pmax = 8.6099E+02 Pa at x = 4.880 mm   Blade load = 1.4273E-01 N/m"));
        QCOMPARE(shown[2], QStringLiteral("Grid against continuous solution: Pmax +4.6 %, load +3.4 %"));
        QVERIFY(form_->OutcomeLabel->toolTip().startsWith(QStringLiteral("Cause: ")));

        QVERIFY(form_->CopyResultsButton->isEnabled());
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(form_->CopyResultsButton, Qt::LeftButton);
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.mid(0, 3), shown);
        // The cause, then where the thin-film model is stretched at 60 degrees.
        QCOMPARE(copied.size(), 7);
        QVERIFY(copied[3].startsWith(QStringLiteral("Cause: ")));
        QVERIFY(copied[4].startsWith(QStringLiteral("Steep wedge: ")));
        QVERIFY(copied[5].startsWith(QStringLiteral("Thick film: ")));
        QVERIFY(copied[6].startsWith(QStringLiteral("Short land: ")));
        QVERIFY(form_->OutcomeLabel->toolTip().contains(QStringLiteral("Steep wedge: ")));
    }

    // Centimetre figures in the run's unit, Hp still in µm; no line of
    // differences where the grid agrees with the continuous solution.
    void resultsFollowTheUnit() {
        form_->RadioGroup1->SetItemIndex(1);
        form_->Edit6->setText(QStringLiteral("30"));
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        const QString text = form_->OutcomeLabel->text();
        QVERIFY2(text.contains(QStringLiteral(" µm ")) && text.contains(QStringLiteral("cm3/s.cm")) &&
                     text.contains(QStringLiteral(" cm   Blade load")),
                 qPrintable(text));
    }

    // A unit switch that converts nothing: the error box as before, then
    // the field that stopped it, marked, and the unit that stays.
    void unitSwitchRefusalNamesTheField() {
        form_->Edit3->setText(QStringLiteral("abc"));
        form_->RadioGroup1->SetItemIndex(1);
        QCOMPARE(form_->errors, QStringList{QStringLiteral("'abc' は浮動小数点数ではありません.")});
        QCOMPARE(form_->OutcomeLabel->text(),
                 QStringLiteral("Blade thickness \"abc\": not a number; every field stays in mm."));
        QVERIFY(Marked(form_->Edit3));
        form_->Edit3->setText(QStringLiteral("0.1"));
        form_->RadioGroup1->SetItemIndex(1);
        QVERIFY(!Marked(form_->Edit3));
        QVERIFY(form_->OutcomeLabel->text().isEmpty());
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(OutcomeTest)
#include "test_ui_outcome.moc"
