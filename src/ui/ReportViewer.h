#pragma once
#include <QWidget>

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
    QPushButton* CloseButton = nullptr;

    static QSize PreferredSize();
    // Reads and shows the file; false, with the reason in the window, when it
    // cannot be read or is too large to be a report.
    bool ShowFile(const QString& path);
    QString FilePath() const { return path_; }

public slots:
    // Scrolls the text to its first summary line.
    void SummaryButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
    int firstSummaryBlock_ = -1;
};

}  // namespace vantrel
