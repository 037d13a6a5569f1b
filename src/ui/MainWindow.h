#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/ProfileSnapshot.h"
#include "run/CalculationRun.h"
#include "quantities/InputTexts.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantrel {

class BevelPanel;
class CoaterSchematic;
class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class RadioGroup;
struct OutcomeReason;
class TFinishForm;
class TGuideForm;
class TPlotForm;
class TReportForm;
class TStudyForm;

// The main window: the schematic, the input fields, the unit switch, the
// output folder and file name, and the buttons that run a calculation or
// end the program. It reads fields, calls the run and shows what the run
// reports; the run itself knows nothing of the window.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    BevelPanel* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit5 = nullptr;
    BevelPanel* Panel2 = nullptr;
    CoaterSchematic* Image1 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    DriveComboBox* DriveComboBox1 = nullptr;
    FileListBox* FileListBox1 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit6 = nullptr;
    // "Graph": opens the profiles of the last completed run.
    QPushButton* BitBtn2 = nullptr;
    // "Study": opens the parameter study.
    QPushButton* BitBtn3 = nullptr;

    // "Help" opens the user guide (also F1 in every window), "About" the
    // About box.
    QPushButton* HelpButton = nullptr;
    QPushButton* AboutButton = nullptr;

    // Below the original layout: why the last run or unit switch was
    // refused or failed, or the last run's results, with a button that
    // copies the text.
    BevelPanel* OutcomePanel = nullptr;
    QLabel* OutcomeLabel = nullptr;
    QPushButton* CopyResultsButton = nullptr;
    // The height of that strip at 96 pixels per inch.
    static constexpr int OutcomeStripHeight = 66;

    // The edit box of each input field: L, H0, ht, theta, U, mu in Edit1,
    // Edit2, Edit3, Edit6, Edit4, Edit5.
    QLineEdit* InputEdit(InputField field) const;

    // What the OK button asks of a run: the selected unit, the six texts,
    // the report's name joined to the folder the folder list shows, and
    // the window's number style.
    RunRequest CurrentRequest() const;

    // The completion dialog that finished runs show; created after the
    // window, as the program starts.
    void SetFinishForm(TFinishForm* finishForm) { finishForm_ = finishForm; }
    TFinishForm* FinishForm() const { return finishForm_; }

    // The "Graph" window; made by the first "Graph" click, then reused.
    TPlotForm* PlotForm() const { return plotForm_.get(); }
    // The "Study" window; made by the first "Study" click, then reused.
    TStudyForm* StudyForm() const { return studyForm_.get(); }
    // The report viewer; made by the first report opened, then reused.
    TReportForm* ReportForm() const { return reportForm_.get(); }
    // The user guide; made when first asked for, then reused.
    TGuideForm* GuideForm() const { return guideForm_.get(); }

    // What the calculation run and the unit switch show. Each is modal and
    // returns when the user has closed it; tests replace them.
    virtual void ShowProgramMessage(const QString& text);
    // `text` is the box's whole text, full stop included.
    virtual void ShowErrorBox(const QString& text);
    virtual void ShowFinishForm();
    // The About box; modal, tests replace it.
    virtual void ShowAboutBox();

    // Shows an error that ends an event handler: its message in the error
    // box, with the full stop the box adds.
    void ReportError(const std::string& message);

public slots:
    void FormCreate();
    void RadioGroup1Click();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void HelpButtonClick();
    void AboutButtonClick() { ShowAboutBox(); }
    void FormClose(QCloseEvent* event);
    // Shows a file of the file list in the report viewer (a double click on
    // it, or its "View report" action).
    void ViewReport(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Panel1 fills the client area; the controls on it keep their places.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void LinkFolderBrowser();
    // Edit1..Edit4 scaled by `factor`, as texts, into `converted`; the
    // error box's message instead when a field is no number or its value
    // overflows. The fields themselves are not touched.
    // `failed` names the field that failed.
    std::optional<std::string> ConvertLengthFields(long double factor, std::array<QString, 4>& converted,
                                                   InputField& failed) const;
    // Selects `item` again after a unit switch that converted nothing.
    void RestoreUnitSelection(int item);
    // A point of a study in the "Graph" window: its own run, which leaves
    // the program's run state and the last completed run alone.
    void ShowStudyPoint(UnitMode unit, const InputTexts& texts);
    // Each field's accepted range in the unit shown.
    void SetInputToolTips(UnitMode unit);
    // The strip below the controls: a reason in red with its field marked
    // (the reason as the field's tool tip too), or the results; Clear
    // empties it and takes the marks away, as each run and switch begins.
    void ShowReason(const OutcomeReason& reason);
    void ShowResults(const QStringList& lines);
    void ClearOutcome();
    void MarkField(QLineEdit* field, const QString& reason);

    TFinishForm* finishForm_ = nullptr;
    // A window of its own, not one held above this one: either can be
    // brought to the front.
    std::unique_ptr<TPlotForm> plotForm_;
    std::unique_ptr<TReportForm> reportForm_;
    std::unique_ptr<TStudyForm> studyForm_;
    std::unique_ptr<TGuideForm> guideForm_;
    // Only a run that reached the completion dialog replaces it: a refused
    // or faulted run leaves the run state half-written.
    std::optional<ProfileSnapshot> lastCompletedRun_;
    // Its report, as the file stood when the run ended: the viewer prints
    // the run's profiles with that report only.
    QString lastCompletedReport_;
    QDateTime lastCompletedReportTime_;
    // The fields marked by the last reason, and their own tool tips.
    std::vector<QLineEdit*> markedFields_;
    // What "Copy" puts on the clipboard: the strip's text in full.
    QString copyText_;
};

}  // namespace vantrel
