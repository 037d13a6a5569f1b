#pragma once
#include <QTimer>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "model/WorkerThreads.h"
#include "plot/StudyData.h"
#include "plot/StudyPicture.h"
#include "quantities/ColourInputs.h"
#include "quantities/InputTexts.h"
#include "quantities/ModelInputs.h"
#include "study/SolveOn.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vantrel {

class LiveStudy;
class StudyView;
class SweepGrid;
struct SweepModels;

// The "Study" window: one input varied over a list or range gives curves of
// the results against it, two give a map. The points run on background
// threads; the view fills in as they arrive, and Stop ends the study. Not
// modal; one instance lives as long as the main window.
class TStudyForm : public QWidget {
    Q_OBJECT
public:
    // A larger study is refused: its points would take hours and its map
    // could not show them.
    static constexpr std::uint64_t MaxPoints = 100'000;

    explicit TStudyForm(QWidget* parent = nullptr);
    ~TStudyForm() override;

    static QSize PreferredSize();

    QComboBox* UnitBox = nullptr;  // "mm", "cm"
    std::array<QLineEdit*, InputFieldCount> InputEdits{};  // indexed by InputField
    std::array<QLabel*, InputFieldCount> InputLabels{};
    // The coating colour's solids and density, indexed by ColourInput: one
    // value each or empty, for the coat weights of every point.
    std::array<QLineEdit*, ColourInputCount> ColourEdits{};
    // The blade: the run's rigid one, or the flexible blade's continuous
    // model solved at every point too, with a field for each of its inputs
    // (a value, list or range; empty: its default), shown only for it.
    QComboBox* BladeBox = nullptr;  // BladeModelNames
    std::array<QLineEdit*, ModelInputCount> ModelEdits{};  // the flexible blade's inputs; nullptr for the others
    std::array<QLabel*, ModelInputCount> ModelLabels{};
    QPushButton* TakeInputsButton = nullptr;
    QComboBox* MapQuantityBox = nullptr;
    QComboBox* TargetQuantityBox = nullptr;
    QLineEdit* TargetEdit = nullptr;
    QPushButton* RunButton = nullptr;
    QPushButton* StopButton = nullptr;
    QProgressBar* Progress = nullptr;
    QLabel* StatusLabel = nullptr;
    StudyView* View = nullptr;
    QPushButton* ExportCsvButton = nullptr;
    QPushButton* ExportPngButton = nullptr;
    QPushButton* ExportSvgButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The unit and the six texts, as the main window holds them.
    void TakeInputs(UnitMode unit, const InputTexts& texts);
    // Whether the study shown was run with other inputs than the fields
    // hold now (the view says so, and its exports).
    bool OutOfDate() const;
    // The rows that "Export CSV…" writes: the points finished in order from
    // the first.
    std::size_t ExportableRows() const;
    UnitMode Unit() const;
    InputTexts Texts() const;
    std::array<std::string, ColourInputCount> ColourTexts() const;
    // The model the fields choose, with their texts as typed.
    ModelChoice Models() const;

    // Lays out the study and starts it; false, with the reason in the status
    // line, when the fields do not make a study of one or two inputs.
    bool Start();
    void Stop();
    bool Running() const { return runner_ != nullptr; }
    // Threads of target refinements not yet joined: those under way, and at
    // most those that ended since the last refinement started.
    std::size_t RefinementThreads() const { return refiners_.size(); }
    const StudyData* Data() const { return data_.points.empty() ? nullptr : &data_; }
    StudyViewOptions ViewOptions() const;

    // The study's CSV, as `vantrel-cli sweep` writes it for the same
    // inputs: its header and the rows of the points finished in order from
    // the first. The view as a PNG or SVG page. False when there is nothing
    // to write or the file cannot be written.
    bool ExportTable(const QString& fileName) const;
    bool ExportPicture(const QString& fileName) const;

    // Shows the profiles of a point in the "Graph" window (set by the main
    // window).
    std::function<void(UnitMode unit, const InputTexts& texts)> showProfiles;
    // As in the "Graph" window; tests replace them.
    std::function<QString(const QString& caption, const QString& suggestedPath, const QString& filter)>
        askSaveFileName;
    std::function<void(const QString& text)> showFailure;
    // Called after an export has written (or tried to write) a file, with
    // its name: the main window's file list reads its folder again.
    std::function<void(const QString& fileName)> fileWritten;
    // Where the main window's input texts come from, for the "From main window" button.
    std::function<void()> takeInputsFromMainWindow;
    // Called on a worker thread as each point of a study is ready (empty:
    // nothing is called); tests hold points there.
    std::function<void(std::uint64_t point)> pointReady;
    // What the exact marks of a target are found on: the model's continuous
    // solution (every crossing of its trend over the study's range), or the
    // grid's runs between the points that straddle the target.
    SolveOn targetRefinementOn = SolveOn::Continuous;

signals:
    // The study ended: every point done, or stopped.
    void Finished();
    // The design solver has found where the curves meet the target.
    void TargetRefined();

public slots:
    void RunButtonClick() { Start(); }
    void StopButtonClick() { Stop(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A closed window stops its study.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void SetUnitLabels();
    // The unit box changed: every length and speed field converts, each
    // number of its list or range, or none does.
    void ConvertUnit();
    // The fields' tool tips and hints, with the list separator in force.
    void SetInputHints();
    // Redraws the view when the out-of-date mark comes or goes.
    void InputsEdited();
    QString StatusAtEnd(bool stopped) const;
    void Poll();
    void Refresh();
    // The map box offers the quantities of the study's model after the
    // figures: none for a study without one.
    void OfferModelQuantities();
    void ShowPoint(std::size_t point);
    // Finds, on a thread of its own, the exact values of the varied input
    // at which the continuous solution meets the target over the study's
    // range (or the grid's runs meet it, between the points that straddle
    // it), once the points show that the curve meets it.
    void RefineTarget();
    void Export(const QString& caption, const QString& suffix, const QString& filter,
                bool (TStudyForm::*write)(const QString&) const);

    StudyData data_;
    // The unit the fields are written in, and the texts the study shown ran.
    UnitMode fieldUnit_ = UnitMode::Millimetre;
    InputTexts studyTexts_;
    std::array<std::string, ColourInputCount> studyColourTexts_;
    ModelChoice studyModels_;
    std::shared_ptr<const SweepModels> models_;  // of the study shown
    ColourProperties colour_;  // of the study shown
    bool shownOutOfDate_ = false;
    std::vector<std::string> rows_;
    std::shared_ptr<const SweepGrid> grid_;
    std::unique_ptr<LiveStudy> runner_;
    QTimer poll_;
    QString exportFolder_;
    std::optional<std::vector<double>> exactCrossings_;
    // Each new target or study outdates the refinements under way.
    std::atomic<std::uint64_t> refineGeneration_{0};
    // A refinement's thread and whether it has ended, so that it is joined
    // when the next one starts, not only when the window closes.
    struct Refiner {
        std::unique_ptr<ThreadGroup> thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::vector<Refiner> refiners_;
    void JoinEndedRefiners();
    QTimer refineDelay_;  // the target is refined once typing pauses
};

}  // namespace vantrel
