// What a desktop tool is expected to have: the About box with the version
// and the licences, the user guide inside the program (the Help button and
// F1 from any window), and a report printed to PDF with its run's profiles.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "AboutBox.h"
#include "FileListBox.h"
#include "ReportViewer.h"
#include "StudyWindow.h"
#include "UiTestSupport.h"
#include "UserGuide.h"

using namespace vantrel;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pages of a PDF that Qt wrote: its page objects, not the page tree.
int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<test::TemporaryCurrentFolder>();
        form_ = std::make_unique<test::ProbeForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    void aboutBoxNamesVersionAndLicences() {
        const QString text = AboutText();
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Vantrel \\d+\\.\\d+"))), qPrintable(text));
        QVERIFY(text.contains(QString::fromLatin1(qVersion())));
        QVERIFY(text.contains(QStringLiteral("LGPL-3.0")));
        QVERIFY(text.contains(QStringLiteral("All rights reserved")));

        // The button opens it, modal, with Qt's own about box one click away.
        QStringList buttons;
        test::PressInModalSoon(Qt::Key_Escape, [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                for (QAbstractButton* b : box->buttons()) buttons.append(b->text().remove(QLatin1Char('&')));
            }
        });
        QTest::mouseClick(form_->AboutButton, Qt::LeftButton);
        QVERIFY2(buttons.contains(QStringLiteral("About Qt")) && buttons.contains(QStringLiteral("OK")),
                 qPrintable(buttons.join(QLatin1Char(','))));
    }

    // The guide takes the named sections in their order, each to the next
    // heading of its level; a heading inside a code block ends none.
    void guideTakesTheNamedSections() {
        const QString readme = QStringLiteral(
            "# Vantrel\n\nIntro.\n\n## Two commands\n\n./run.sh\n\n"
            "## The command line\n\nOptions.\n\n```sh\n## not a heading\n```\n\nMore options.\n\n"
            "## The window\n\nFields.\n\n### Study\n\nCurves.\n\n## Speed\n\nFast.\n\n"
            "## What the model assumes, and what the report is\n\nNewtonian.\n");
        const QString guide = UserGuideMarkdown(readme);
        QVERIFY(guide.startsWith(QStringLiteral("# Vantrel user guide\n")));
        const qsizetype model = guide.indexOf(QStringLiteral("## What the model assumes"));
        const qsizetype window = guide.indexOf(QStringLiteral("## The window"));
        const qsizetype commandLine = guide.indexOf(QStringLiteral("## The command line"));
        QVERIFY(model > 0 && window > model && commandLine > window);
        QVERIFY(guide.contains(QStringLiteral("### Study\n\nCurves.")));
        QVERIFY(guide.contains(QStringLiteral("More options.")));
        QVERIFY(!guide.contains(QStringLiteral("Fast.")));
        QVERIFY(!guide.contains(QStringLiteral("./run.sh")));
        QVERIFY(UserGuideMarkdown(QStringLiteral("# Other\n\n## Speed\n")).isEmpty());
    }

    // The built-in README gives the guide its model, window and command
    // line sections.
    void builtInGuideHasTheWindowAndTheCommandLine() {
        const QString guide = UserGuideMarkdown(BuiltInReadme());
        for (const QString& title : {QStringLiteral("What the model assumes"), QStringLiteral("The window"),
                                     QStringLiteral("The command line")}) {
            QVERIFY2(guide.contains(QStringLiteral("## ") + title), qPrintable(title));
        }
        QVERIFY(guide.contains(QStringLiteral("Newtonian")));
    }

    // Help and F1 (from the Study window as well) open the guide, rendered;
    // Escape closes it.
    void helpAndF1OpenTheGuide() {
        QTest::mouseClick(form_->HelpButton, Qt::LeftButton);
        TGuideForm* guide = form_->GuideForm();
        QVERIFY(guide && guide->isVisible());
        QVERIFY(guide->GuideText->toPlainText().contains(QStringLiteral("The window")));
        QVERIFY(!guide->GuideText->toPlainText().contains(QStringLiteral("## ")));  // rendered, not the source
        QTest::keyClick(guide, Qt::Key_Escape);
        QVERIFY(!guide->isVisible());

        QTest::mouseClick(form_->BitBtn3, Qt::LeftButton);
        TStudyForm* study = form_->StudyForm();
        QVERIFY(QTest::qWaitForWindowActive(study));
        QTest::keyClick(study->InputEdits[0], Qt::Key_F1);
        QVERIFY(guide->isVisible());
    }

    // The last run's report prints as its text and a page of its profiles;
    // another report, of which the window holds no run, as its text alone.
    void reportExportsAsPdfWithItsProfiles() {
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        QCOMPARE(form_->completions, 1);
        QVERIFY(QFile::copy(folder_->Dir().filePath(QStringLiteral("result.txt")),
                            folder_->Dir().filePath(QStringLiteral("copy.txt"))));
        form_->ViewReport(QStringLiteral("result.txt"));
        TReportForm* viewer = form_->ReportForm();
        QVERIFY(viewer->PdfButton->isEnabled());
        QVERIFY(viewer->PrintNoteLabel->text().contains(QStringLiteral("with the run's profiles")));
        QString name;
        QStringList suggestions;
        viewer->askSaveFileName = [&](const QString&, const QString& suggested, const QString&) {
            suggestions.append(QFileInfo(suggested).fileName());
            return folder_->Dir().filePath(name);
        };
        viewer->showFailure = [](const QString& text) { QFAIL(qPrintable(text)); };
        name = QStringLiteral("with.pdf");
        QTest::mouseClick(viewer->PdfButton, Qt::LeftButton);
        const QByteArray with = ReadAll(folder_->Dir().filePath(name));
        QVERIFY(with.startsWith("%PDF"));
        QVERIFY(form_->FileListBox1->FileNames().contains(name));

        form_->ViewReport(QStringLiteral("copy.txt"));
        QVERIFY(viewer->PrintNoteLabel->text().contains(QStringLiteral("without profiles")));
        name = QStringLiteral("without");  // the extension comes with the button
        QTest::mouseClick(viewer->PdfButton, Qt::LeftButton);
        const QByteArray without = ReadAll(folder_->Dir().filePath(QStringLiteral("without.pdf")));
        QVERIFY(without.startsWith("%PDF"));
        // 518 report lines take several pages of text either way.
        QVERIFY(PdfPages(without) >= 2);
        QCOMPARE(PdfPages(with), PdfPages(without) + 1);
        QCOMPARE(suggestions, QStringList({QStringLiteral("result.pdf"), QStringLiteral("copy.pdf")}));
    }

    void pdfThatCannotBeWrittenSaysSo() {
        QTest::mouseClick(form_->BitBtn1, Qt::LeftButton);
        form_->ViewReport(QStringLiteral("result.txt"));
        TReportForm* viewer = form_->ReportForm();
        viewer->askSaveFileName = [&](const QString&, const QString&, const QString&) {
            return folder_->Dir().filePath(QStringLiteral("no-such-folder/r.pdf"));
        };
        QStringList failures;
        viewer->showFailure = [&](const QString& text) { failures.append(text); };
        QTest::mouseClick(viewer->PdfButton, Qt::LeftButton);
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures[0].startsWith(QStringLiteral("Cannot write ")));
    }

private:
    std::unique_ptr<test::TemporaryCurrentFolder> folder_;
    std::unique_ptr<test::ProbeForm> form_;
};

QTEST_MAIN(HelpTest)
#include "test_ui_help.moc"
