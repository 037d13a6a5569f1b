#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "plot/ProfileCharts.h"
#include "plot/ProfileSnapshot.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;

QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace vantrel {

// The "Graph" window: the profiles of the last completed run, beside the
// main window and not modal. One instance lives as long as the main window
// and is shown again by every "Graph" click; each completed run replaces
// what it shows.
class TPlotForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlotForm(QWidget* parent = nullptr);

    // The size the window asks for when there is room for it.
    static QSize PreferredSize();

    QLabel* EmptyLabel = nullptr;
    QLabel* HeadingLabel = nullptr;
    QChartView* PressureView = nullptr;
    QChartView* GapView = nullptr;
    QChartView* VelocityView = nullptr;
    QSlider* NodeSlider = nullptr;
    QLabel* NodeLabel = nullptr;
    QCheckBox* GapFractionCheckBox = nullptr;
    QPushButton* ExportPngButton = nullptr;
    QPushButton* ExportSvgButton = nullptr;
    QPushButton* ExportCsvButton = nullptr;
    // "Whole bead": the pressure and gap charts back to the bead's ends.
    QPushButton* FitButton = nullptr;
    // Pictures show the zoomed part when ticked, the whole bead otherwise.
    QCheckBox* ExportShownCheckBox = nullptr;
    QPushButton* CloseButton = nullptr;

    void ShowRun(const ProfileSnapshot& run);
    const std::optional<ProfileSnapshot>& Run() const { return run_; }
    int ChosenNode() const;
    HeightScale Heights() const;

    // The positions the pressure and gap charts show. ShowPositions keeps
    // them within the bead (the whole bead for a wider range) with round
    // ticks and the other axes fitted to them; Fit shows the whole bead.
    PositionRange Positions() const;
    bool Zoomed() const { return zoom_.has_value(); }
    void ShowPositions(PositionRange wanted);
    void Fit();

    // The page of charts as PNG or SVG by the name's extension, and the node
    // table as CSV. False when there is no run or the file cannot be written.
    bool ExportPicture(const QString& fileName) const;
    bool ExportTable(const QString& fileName) const;

    // Where the export buttons ask for a file name (empty: cancelled) and
    // tell that writing failed; tests replace them.
    std::function<QString(const QString& caption, const QString& suggestedPath, const QString& filter)>
        askSaveFileName;
    std::function<void(const QString& text)> showFailure;
    // Called after an export has written (or tried to write) a file, with
    // its name: the main window's file list reads its folder again.
    std::function<void(const QString& fileName)> fileWritten;

public slots:
    void ExportPngButtonClick();
    void ExportSvgButtonClick();
    void ExportCsvButtonClick();

protected:
    // Escape closes the window; a closed window forgets its zoom.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void NodeSliderChange(int node);
    void RebuildVelocityChart();
    void Export(const QString& caption, const QString& suffix, const QString& filter,
                bool (TPlotForm::*write)(const QString&) const);

    std::optional<ProfileSnapshot> run_;
    std::optional<PositionRange> zoom_;  // none: the whole bead
    QStackedWidget* pages_ = nullptr;
    QString exportFolder_;
};

}  // namespace vantrel
