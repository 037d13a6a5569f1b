/*
 * Shows one report file at a time in a window that is used again for the next one. ShowFile()
 * first clears everything the last report left, then checks, decodes and displays the new file;
 * shownText_ stays empty unless that succeeds, and printing and PDF export take an empty
 * shownText_ to mean there is nothing to write. The summary's line numbers found on loading feed
 * both the yellow marks and the jump to the summary. Dialogs go through replaceable function
 * members, so the button handlers hold only the decisions around them.
 */
#include "ReportViewer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "ReportPrinting.h"
#include "ReportText.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

namespace {

// The largest report has 6001 rows of some 120 bytes; anything far larger
// is no report, and reading it whole would only stall the window.
constexpr qint64 LargestReport = 16 * 1024 * 1024;

// Used for the label above the text and for the marked lines within it, so that the two are seen
// to belong together.
const QColor SummaryBackground(255, 244, 190);

}  // namespace

// The widgets are created without a parent; setting the layouts on this window makes it their
// owner, and it deletes them with itself.
TReportForm::TReportForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(QStringLiteral("Report"));

    SummaryLabel = new QLabel;
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Without this the label would not paint its Window colour, and the yellow set below would
    // stay invisible.
    SummaryLabel->setAutoFillBackground(true);
    SummaryLabel->setMargin(6);
    QPalette summary = SummaryLabel->palette();
    summary.setColor(QPalette::Window, SummaryBackground);
    // The text colour is fixed along with the background: a dark desktop theme's light text would
    // be hard to read on pale yellow.
    summary.setColor(QPalette::WindowText, Qt::black);
    SummaryLabel->setPalette(summary);
    // Its lines are as wide as the report's; a narrow window shows their
    // beginnings, and the text below scrolls.
    SummaryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // No wrapping and a fixed-width font keep the report's columns aligned; long lines scroll
    // sideways.
    ReportText = new QPlainTextEdit;
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setReadOnly(true);
    ReportText->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ReportText->setFont(fixed);
    SummaryLabel->setFont(fixed);

    SummaryButton = new QPushButton(QStringLiteral("Go to summary"));
    SummaryButton->setObjectName(QStringLiteral("SummaryButton"));
    PrintButton = new QPushButton(QStringLiteral("Print…"));
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PdfButton = new QPushButton(QStringLiteral("Export PDF…"));
    PdfButton->setObjectName(QStringLiteral("PdfButton"));
    PrintNoteLabel = new QLabel;
    PrintNoteLabel->setObjectName(QStringLiteral("PrintNoteLabel"));
    PrintNoteLabel->setWordWrap(true);
    // With the width ignored, a long note wraps within the room the buttons leave instead of
    // widening the window.
    PrintNoteLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (QPushButton* b : {PrintButton, PdfButton}) b->setEnabled(false);
    CloseButton = new QPushButton(QStringLiteral("Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SummaryButton);
    buttons->addWidget(PrintButton);
    buttons->addWidget(PdfButton);
    // The stretch gives the note all spare width and so pushes Close to the right edge.
    buttons->addWidget(PrintNoteLabel, 1);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addWidget(ReportText, 1);
    layout->addLayout(buttons);

    connect(SummaryButton, &QPushButton::clicked, this, &TReportForm::SummaryButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TReportForm::PrintButtonClick);
    connect(PdfButton, &QPushButton::clicked, this, &TReportForm::PdfButtonClick);
    askSaveFileName = [this](const QString& caption, const QString& suggestedPath, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggestedPath, filter);
    };
    // path_ and shownText_ are read when the function is called, not when it is set here, so it
    // prints whichever report is then shown. A cancelled dialog is no failure and ends silently; a
    // result of 0 from PrintReport is told to the user.
    print = [this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QFileInfo(path_).fileName());
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        if (PrintReport(printer, QFileInfo(path_).fileName(), shownText_, Profiles()) == 0) {
            showFailure(QString::fromStdString(ErrorBoxText("Cannot print " + QFileInfo(path_).fileName().toStdString())));
        }
    };
    showFailure = [this](const QString& text) { CreateErrorBox(this, text)->exec(); };
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    resize(PreferredSize());
}

QSize TReportForm::PreferredSize() { return QSize(900, 640); }

// The clearing comes before the first check, so that a refused file leaves neither the old text
// nor enabled buttons under the new title. path_ changes even when the file is refused.
bool TReportForm::ShowFile(const QString& path) {
    path_ = path;
    setWindowTitle(QStringLiteral("Report – %1").arg(QFileInfo(path).fileName()));
    ReportText->clear();
    ReportText->setExtraSelections({});
    firstSummaryBlock_ = -1;
    SummaryButton->setEnabled(false);
    shownText_.clear();
    for (QPushButton* b : {PrintButton, PdfButton}) b->setEnabled(false);
    PrintNoteLabel->clear();
    // A message wraps; the summary's lines, as wide as the report's, do not.
    SummaryLabel->setWordWrap(true);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SummaryLabel->setText(QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // Checked before readAll(), which would load the whole file into memory. A file of exactly 16
    // MiB, 16777216 bytes, still passes.
    if (file.size() > LargestReport) {
        SummaryLabel->setText(QStringLiteral("%1 is too large to be a report").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!IsReportText(bytes)) {
        SummaryLabel->setText(QStringLiteral("%1 is not a report. This viewer shows the text reports that a "
                                             "calculation writes; open pictures, tables and other files with "
                                             "another program.")
                                  .arg(QFileInfo(path).fileName()));
        return false;
    }
    const QString text = DecodeReportText(bytes);
    ReportText->setPlainText(text);
    // From here the print and PDF handlers have something to work on.
    shownText_ = text;
    for (QPushButton* b : {PrintButton, PdfButton}) b->setEnabled(true);
    ShowPrintNote();

    // Split at the line feed alone, where the editor also begins a new block, so a line's index
    // serves as its block number below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QList<int> summary = SummaryLineIndices(lines);
    // An unfinished run's report is still shown and can be printed, hence true; only the jump to
    // the summary stays disabled.
    if (summary.isEmpty()) {
        SummaryLabel->setText(QStringLiteral("No summary: the run that wrote this file did not complete."));
        return true;
    }
    QStringList summaryLines;
    QList<QTextEdit::ExtraSelection> marks;
    for (int index : summary) {
        summaryLines.append(lines[index]);
        // An extra selection colours a line without changing the document or the user's own
        // selection. With FullWidthSelection the colour runs across the whole view, not just under
        // the characters.
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(ReportText->document()->findBlockByNumber(index));
        mark.format.setBackground(SummaryBackground);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    SummaryLabel->setWordWrap(false);
    SummaryLabel->setText(summaryLines.join(QLatin1Char('\n')));
    ReportText->setExtraSelections(marks);
    firstSummaryBlock_ = summary.first();
    SummaryButton->setEnabled(true);
    return true;
}

// An unset profilesOf counts as no profiles; calling an empty std::function would throw. The
// answer is not kept but asked for again at each use.
std::optional<ProfileSnapshot> TReportForm::Profiles() const {
    return profilesOf ? profilesOf(path_) : std::nullopt;
}

void TReportForm::ShowPrintNote() {
    PrintNoteLabel->setText(Profiles() ? QStringLiteral("Printed with the run's profiles")
                                       : QStringLiteral("Printed without profiles: only the last run's report "
                                                        "has them"));
}

// False for a window without a report as well as for a PDF that could not be written;
// PdfButtonClick() rules out the first before it asks for a name.
bool TReportForm::ExportPdf(const QString& fileName) const {
    return !shownText_.isEmpty() && SaveReportPdf(fileName, QFileInfo(path_).fileName(), shownText_, Profiles());
}

void TReportForm::PrintButtonClick() {
    if (!shownText_.isEmpty() && print) print();
}

// Suggests a name beside the report with its last suffix replaced: "run.1.txt" gives "run.1.pdf".
void TReportForm::PdfButtonClick() {
    if (shownText_.isEmpty()) return;
    const QFileInfo report(path_);
    QString fileName = askSaveFileName(QStringLiteral("Export the report as PDF"),
                                       report.dir().filePath(report.completeBaseName() + QStringLiteral(".pdf")),
                                       QStringLiteral("PDF documents (*.pdf)"));
    if (fileName.isEmpty()) return;
    // A name that ends in .pdf in any case is kept, so "A.PDF" stays; "result" becomes
    // "result.pdf" and "result.txt" becomes "result.txt.pdf".
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0) {
        fileName += QStringLiteral(".pdf");
    }
    const bool written = ExportPdf(fileName);
    // Told before the error box, and for a failed attempt too.
    if (fileWritten) fileWritten(fileName);
    if (!written) {
        const std::string text = "Cannot write " + QDir::toNativeSeparators(fileName).toStdString();
        showFailure(QString::fromStdString(ErrorBoxText(text)));
    }
}

// Going to the end first makes the view scroll upwards to the summary, which therefore lands at
// the top of the view with the lines after it in sight. Coming from above, it would stop at the
// bottom edge. Where the summary already lies on the last page, the view stays at the end.
void TReportForm::SummaryButtonClick() {
    if (firstSummaryBlock_ < 0) return;
    QTextCursor cursor(ReportText->document()->findBlockByNumber(firstSummaryBlock_));
    ReportText->moveCursor(QTextCursor::End);
    ReportText->setTextCursor(cursor);
    ReportText->ensureCursorVisible();
}

// A plain window does not close on Escape as a QDialog does. Escape with a modifier, and every
// other key, takes the usual path.
void TReportForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vantrel
