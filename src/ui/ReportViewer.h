#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "plot/ProfileSnapshot.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

// A report read inside the program: read only, in a fixed-width font, its
// summary lines repeated above the text and marked in it. The file is only
// read. One window, shown again for every report the user opens.
class TReportForm : public QWidget {
    Q_OBJECT
public:
    explicit TReportForm(QWidget* parent = nullptr);

    QLabel* SummaryLabel = nullptr;
    QPlainTextEdit* ReportText = nullptr;
    QPushButton* SummaryButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PdfButton = nullptr;
    QLabel* PrintNoteLabel = nullptr;
    QPushButton* CloseButton = nullptr;

    // The profiles of the run that wrote the report at `path`, when the
    // window still holds them (set by the main window): printed after the
    // text.
    std::function<std::optional<ProfileSnapshot>(const QString& path)> profilesOf;
    // Where "Export PDF…" asks for a file name (empty: cancelled), how
    // "Print…" asks for a printer, and how a failure is told; tests replace
    // them.
    std::function<QString(const QString& caption, const QString& suggestedPath, const QString& filter)>
        askSaveFileName;
    std::function<void()> print;
    std::function<void(const QString& text)> showFailure;
    // Called after a PDF has been written (or tried), with its name.
    std::function<void(const QString& fileName)> fileWritten;

    // The report shown and, where known, its run's profiles as a PDF.
    bool ExportPdf(const QString& fileName) const;

    static QSize PreferredSize();
    // Reads and shows the file; false, with the reason in the window, when it
    // cannot be read or is too large to be a report.
    bool ShowFile(const QString& path);
    QString FilePath() const { return path_; }

public slots:
    // Scrolls the text to its first summary line.
    void SummaryButtonClick();
    void PrintButtonClick();
    void PdfButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<ProfileSnapshot> Profiles() const;
    void ShowPrintNote();

    QString path_;
    QString shownText_;  // the report's text as shown, for printing
    int firstSummaryBlock_ = -1;
};

}  // namespace vantrel
