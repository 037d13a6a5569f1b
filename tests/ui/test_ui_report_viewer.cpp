// The report viewer: a report of the file list shown read only, its Greek
// letters decoded, its summary found; the file untouched; other files
// refused. The file list shows what the windows export at once.
#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "FileListBox.h"
#include "PlotWindow.h"
#include "StudyWindow.h"
#include "ReportText.h"
#include "ReportViewer.h"
#include "UiTestSupport.h"

using namespace vantrel;

namespace {

// Opened without text mode, so line ends come back byte for byte, which the before-and-after
// comparisons rely on. A file that cannot be opened gives the same empty array as an empty one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns null when no entry carries that exact name. A file written outside the program is found
// only after the list has read the folder again.
QListWidgetItem* ListedFile(const FileListBox& list, const QString& name) {
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    return found.value(0);
}

}  // namespace

// Qt Test calls init and cleanup around each test, and around each row of a _data table, so no
// test sees files or windows left by another.
class ReportViewerTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
    }
    void cleanup() {
        // The form goes before the folder, the reverse of init, so the folder exists for as long
        // as the form does.
        form_.reset();
        folder_.reset();
    }

    void decodesTheSingleByteText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Two bytes become one letter, and the CR LF pair becomes a single line feed.
        QTest::newRow("theta") << QByteArray("Angle \x83\xC6 (deg)\r\n") << QStringLiteral("Angle θ (deg)\n");
        QTest::newRow("mu") << QByteArray("Viscosity \x83\xCA(Pa.s)") << QStringLiteral("Viscosity μ(Pa.s)");
        // A lead byte with nothing after it still yields a replacement character; it is not
        // dropped.
        QTest::newRow("lone lead byte") << QByteArray("a\x83") << QStringLiteral("a\uFFFD");
        // Only the lead byte is replaced. The second byte, 0x40, survives as its own character
        // "@", so an unknown pair does not swallow what follows.
        QTest::newRow("other pair") << QByteArray("\x83\x40") << QStringLiteral("\uFFFD@");
        QTest::newRow("bare CR stays") << QByteArray("a\rb") << QStringLiteral("a\rb");
    }
    void decodesTheSingleByteText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeReportText(bytes), text);
    }

    // A double click on the report just written shows it; nothing else
    // changes, and the file stays as it was.
    void doubleClickShowsTheReport() {
        form_->BitBtn1->click();
        QCOMPARE(form_->completions, 1);
        const QString path = folder_->Dir().filePath(QStringLiteral("result.txt"));
        const QByteArray before = ReadAll(path);
        // Proves that the report was written and holds a theta as two bytes; without it the checks
        // on the decoded text could not be trusted to exercise decoding.
        QVERIFY(before.contains("\x83\xC6"));

        QListWidgetItem* item = ListedFile(*form_->FileListBox1, QStringLiteral("result.txt"));
        QVERIFY(item);
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // The rectangle is in viewport coordinates, which is why the clicks below go to viewport()
        // and not to the list itself.
        const QRect place = form_->FileListBox1->visualItemRect(item);
        QVERIFY2(!place.isEmpty(), "the report is not shown in the list");
        // A click, then the double-click event: QtTest sends only the latter.
        QTest::mouseClick(form_->FileListBox1->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(form_->FileListBox1->viewport(), Qt::LeftButton, {}, place.center());
        TReportForm* viewer = form_->ReportForm();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->FilePath(), path);

        const QString text = viewer->ReportText->toPlainText();
        QVERIFY(text.contains(QStringLiteral("  Blade Angle θ (deg)           = 60.0")));
        QVERIFY(text.contains(QStringLiteral("  Viscosity μ(Pa.s)")));
        // One undecoded byte anywhere in the report would leave a replacement character here.
        QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
        QVERIFY(viewer->ReportText->isReadOnly());
        QVERIFY(QFontInfo(viewer->ReportText->font()).fixedPitch());
        QCOMPARE(viewer->ReportText->extraSelections().size(), 4);
        const QStringList summary = viewer->SummaryLabel->text().split('\n');
        QCOMPARE(summary.size(), 4);
        QVERIFY(summary[0].startsWith(QStringLiteral("Flow Rate Q (mm3/s.mm)")));
        QVERIFY(summary[3].startsWith(QStringLiteral("Maximum Pressure Pmax (Pa)")));

        viewer->SummaryButton->click();
        // The button moves the text cursor to the first summary line. Comparing the whole block
        // shows that the label repeats that line of the report unchanged.
        QCOMPARE(viewer->ReportText->textCursor().block().text(), summary[0]);

        QCOMPARE(ReadAll(path), before);
        QCOMPARE(form_->Edit17->text(), QStringLiteral("result.txt"));
        QTest::keyClick(viewer, Qt::Key_Escape);
        QVERIFY(!viewer->isVisible());
    }

    // The list's "View report" action does the same for the current file;
    // a file without a summary says so.
    void viewActionAndAFileWithoutSummary() {
        QFile other(folder_->Dir().filePath(QStringLiteral("notes_1.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[OPERATING CONDITION]\r\n");
        other.close();
        // The file was written behind the list's back, so the names must be read again before the
        // entry can be found and made current.
        form_->FileListBox1->ReadFileNames();
        form_->FileListBox1->setCurrentItem(ListedFile(*form_->FileListBox1, QStringLiteral("notes_1.txt")));
        auto* action = form_->FileListBox1->findChild<QAction*>(QStringLiteral("ViewReportAction"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("View report"));
        action->trigger();
        TReportForm* viewer = form_->ReportForm();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->ReportText->toPlainText(), QStringLiteral("[OPERATING CONDITION]\n"));
        QVERIFY(viewer->SummaryLabel->text().startsWith(QStringLiteral("No summary")));
        QVERIFY(!viewer->SummaryButton->isEnabled());
    }

    // Only a run's text report opens in the viewer; any other file is
    // named as no report, with nothing shown as text.
    void otherFilesAreNoReports_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the bytes contain nulls; without it the array would end at
        // the first one. 8 signature bytes, 4 length bytes and 4 letters make 16.
        QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        QTest::newRow("a table") << QByteArray("x (mm),H (mm),P (Pa)\r\n0,0.8,0\r\n");
        QTest::newRow("an empty file") << QByteArray();
        // The heading alone passes as a report in the test above, so here it is the content around
        // it that must lead to refusal. 2 + 21 + 2 + 2 bytes make 27, the two nonprinting ones at
        // the end included.
        QTest::newRow("a heading, then binary") << QByteArray("\r\n[OPERATING CONDITION]\r\n\0\x01", 27);
    }
    void otherFilesAreNoReports() {
        QFETCH(QByteArray, bytes);
        // Each row is stored under the same name, so the rows differ only in their bytes.
        QFile file(folder_->Dir().filePath(QStringLiteral("other.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        form_->FileListBox1->ReadFileNames();
        form_->ViewReport(QStringLiteral("other.png"));
        TReportForm* viewer = form_->ReportForm();
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->ReportText->toPlainText().isEmpty());
        QVERIFY2(viewer->SummaryLabel->text().startsWith(QStringLiteral("other.png is not a report.")),
                 qPrintable(viewer->SummaryLabel->text()));
        QVERIFY(!viewer->SummaryButton->isEnabled());
        QCOMPARE(ReadAll(file.fileName()), bytes);
    }

    // Every file the windows export shows in the file list at once, and the
    // file the user had picked stays picked.
    void exportsShowInTheFileListAtOnce() {
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->completions, 1);
        form_->FileListBox1->setCurrentItem(ListedFile(*form_->FileListBox1, QStringLiteral("result.txt")));
        QTest::mouseClick(form_->BitBtn2, Qt::LeftButton);
        TPlotForm* plot = form_->PlotForm();
        QVERIFY(plot);
        QString name;
        // Captures name by reference and reads it at the time of the click, so setting name before
        // each click steers the next export.
        plot->askSaveFileName = [&](const QString&, const QString&, const QString&) {
            return folder_->Dir().filePath(name);
        };
        // QFAIL records the failure but returns only from this lambda; the test itself runs on to
        // its next check.
        plot->showFailure = [](const QString& text) { QFAIL(qPrintable(text)); };
        name = QStringLiteral("profiles.png");
        QTest::mouseClick(plot->ExportPngButton, Qt::LeftButton);
        name = QStringLiteral("nodes.csv");
        QTest::mouseClick(plot->ExportCsvButton, Qt::LeftButton);
        // Nothing here calls ReadFileNames, so the exports themselves must have refreshed the
        // list. The comparison is exact: order counts, and an extra file would fail it.
        QCOMPARE(form_->FileListBox1->FileNames(),
                 QStringList({QStringLiteral("nodes.csv"), QStringLiteral("profiles.png"), QStringLiteral("result.txt")}));
        // The report moved from row 0 to row 2 as two names were listed before it, so a selection
        // kept by row number would now point at nodes.csv.
        QCOMPARE(form_->FileListBox1->currentItem()->text(), QStringLiteral("result.txt"));

        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        study->InputEdits[static_cast<int>(InputField::BladeAngle)]->setText(QStringLiteral("30,60"));
        QVERIFY(study->Start());
        // Runs the event loop while waiting and goes on as soon as the study ends; the 120000 ms
        // are only an upper limit. The export must wait for this.
        QTRY_VERIFY_WITH_TIMEOUT(!study->Running(), 120000);
        study->askSaveFileName = [&](const QString&, const QString&, const QString&) {
            return folder_->Dir().filePath(QStringLiteral("study.svg"));
        };
        QTest::mouseClick(study->ExportSvgButton, Qt::LeftButton);
        QVERIFY(form_->FileListBox1->FileNames().contains(QStringLiteral("study.svg")));
    }

private:
    // Declared before the form, so it is destroyed after it even when cleanup has not run.
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(ReportViewerTest)
#include "test_ui_report_viewer.moc"
