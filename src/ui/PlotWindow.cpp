/*
 * Builds the Graph window, draws one run's pressure, gap and velocity charts and exports them as
 * pictures or a table. ShowRun is the entry: it stores the run, replaces the charts, sets the
 * slider and enables the buttons; until then a message is shown and the chart and export handlers
 * do nothing. The run, the zoom and the slider's node are the shared state behind charts and
 * exports. ShowPositions zooms the pressure and gap charts together, while the slider and the
 * height check box change only the velocity chart.
 */
#include "PlotWindow.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "ZoomChartView.h"
#include "plot/ProfilePicture.h"
#include "report/NodeTable.h"
#include "run/ErrorBoxText.h"

namespace vantrel {

namespace {

template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QChartView* NewChartView(const char* name) {
    auto* view = Named(new QChartView, name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Small enough that the window fits a small screen at a large scale factor,
// large enough that the axis titles stay legible.
const QSize ChartMinimum(220, 130);

// Gives the view a new chart and frees the one it showed.
void Replace(QChartView* view, QChart* chart) {
    // setChart hands the old chart back to the caller without deleting it, so the pointer is taken
    // first and the chart deleted only once the view has let go of it.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

}  // namespace

TPlotForm::TPlotForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PlotForm"));
    setWindowTitle(QStringLiteral("Graph"));
    CreateControls();
    resize(PreferredSize());

    // Export calls both functions without testing them, so they are set here and a replacement has
    // to be callable; fileWritten is tested and may stay empty.
    askSaveFileName = [this](const QString& caption, const QString& suggestedPath, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggestedPath, filter);
    };
    showFailure = [this](const QString& text) { CreateErrorBox(this, text)->exec(); };
}

QSize TPlotForm::PreferredSize() { return QSize(1000, 760); }

// The controls are made without a parent; the layouts hand them to the window, and Qt then deletes
// them with it. The slider, check box and button connections come last, so setting the initial
// states triggers no handler.
void TPlotForm::CreateControls() {
    EmptyLabel = Named(new QLabel(QStringLiteral("Nothing to show yet: the graphs show the last calculation that "
                                                 "completed. Press OK in the main window to run one.")),
                       "EmptyLabel");
    EmptyLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel->setWordWrap(true);

    HeadingLabel = Named(new QLabel, "HeadingLabel");
    HeadingLabel->setAlignment(Qt::AlignCenter);
    HeadingLabel->setWordWrap(true);
    // The pressure rises over the last tenth of the bead: drag across it to
    // look closer, right-click to step back, double-click for the whole bead.
    auto* pressureView = Named(new ZoomChartView, "PressureView");
    auto* gapView = Named(new ZoomChartView, "GapView");
    // Both views report to the window, so a drag on either chart moves the two together and they
    // keep the same positions.
    for (ZoomChartView* view : {pressureView, gapView}) {
        connect(view, &ZoomChartView::PositionsWanted, this,
                [this](double low, double high) { ShowPositions({low, high}); });
        connect(view, &ZoomChartView::FitWanted, this, &TPlotForm::Fit);
    }
    PressureView = pressureView;
    GapView = gapView;
    VelocityView = NewChartView("VelocityView");
    for (QChartView* view : {PressureView, GapView, VelocityView}) view->setMinimumSize(ChartMinimum);

    NodeSlider = Named(new QSlider(Qt::Horizontal), "NodeSlider");
    NodeLabel = Named(new QLabel, "NodeLabel");
    NodeLabel->setWordWrap(true);
    GapFractionCheckBox = Named(new QCheckBox(QStringLiteral("Heights as a fraction of the gap")), "GapFractionCheckBox");
    GapFractionCheckBox->setChecked(true);

    // The profile's controls go under both lower charts, so that the gap
    // and the velocity charts get the same height however small the
    // window (a large scale factor on a small screen).
    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(QStringLiteral("Chosen profile:")));
    sliderRow->addWidget(NodeSlider, 1);
    // The node's caption wraps rather than widen the window.
    sliderRow->addWidget(NodeLabel, 1);
    sliderRow->addWidget(GapFractionCheckBox);
    auto* lowerRow = new QHBoxLayout;
    lowerRow->addWidget(GapView, 1);
    lowerRow->addWidget(VelocityView, 1);

    auto* chartsPage = new QWidget;
    auto* charts = new QVBoxLayout(chartsPage);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(HeadingLabel);
    charts->addWidget(PressureView, 1);
    charts->addLayout(lowerRow, 1);
    charts->addLayout(sliderRow);

    // ShowRun switches by index, so the order matters: page 0 is the message, page 1 the charts.
    pages_ = new QStackedWidget;
    pages_->addWidget(EmptyLabel);
    pages_->addWidget(chartsPage);

    ExportPngButton = Named(new QPushButton(QStringLiteral("Export PNG…")), "ExportPngButton");
    ExportSvgButton = Named(new QPushButton(QStringLiteral("Export SVG…")), "ExportSvgButton");
    ExportCsvButton = Named(new QPushButton(QStringLiteral("Export CSV…")), "ExportCsvButton");
    FitButton = Named(new QPushButton(QStringLiteral("Whole bead")), "FitButton");
    FitButton->setToolTip(QStringLiteral("Shows the whole bead again (or double-click a chart)"));
    ExportShownCheckBox = Named(new QCheckBox(QStringLiteral("Export as shown")), "ExportShownCheckBox");
    ExportShownCheckBox->setToolTip(
        QStringLiteral("Pictures show the zoomed part of the bead when ticked, the whole bead otherwise"));
    ExportShownCheckBox->setChecked(true);
    CloseButton = Named(new QPushButton(QStringLiteral("Close")), "CloseButton");
    // Two rows of buttons: the window then fits beside the main window on
    // a screen of 1600 pixels across, or a small one at a large scale.
    auto* viewRow = new QHBoxLayout;
    viewRow->addWidget(FitButton);
    viewRow->addWidget(ExportShownCheckBox);
    viewRow->addStretch(1);
    viewRow->addWidget(CloseButton);
    auto* exportRow = new QHBoxLayout;
    for (QPushButton* b : {ExportPngButton, ExportSvgButton, ExportCsvButton}) {
        b->setEnabled(false);
        exportRow->addWidget(b);
    }
    exportRow->addStretch(1);
    FitButton->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(exportRow);
    layout->addLayout(viewRow);

    connect(NodeSlider, &QSlider::valueChanged, this, &TPlotForm::NodeSliderChange);
    connect(GapFractionCheckBox, &QCheckBox::toggled, this, &TPlotForm::RebuildVelocityChart);
    connect(ExportPngButton, &QPushButton::clicked, this, &TPlotForm::ExportPngButtonClick);
    connect(ExportSvgButton, &QPushButton::clicked, this, &TPlotForm::ExportSvgButtonClick);
    connect(ExportCsvButton, &QPushButton::clicked, this, &TPlotForm::ExportCsvButtonClick);
    connect(FitButton, &QPushButton::clicked, this, &TPlotForm::Fit);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TPlotForm::ShowRun(const ProfileSnapshot& run) {
    // A new run keeps the chosen node where the user left it, if the new
    // bead has that node.
    const bool keepNode = run_.has_value() && NodeSlider->value() <= run.N();
    // Stored only after keepNode is worked out, which asks whether there was an earlier run. With
    // node 150 chosen, a new run with N() 100 falls back to its default node, while one with N()
    // 150 keeps it.
    run_ = run;
    zoom_.reset();
    const int node = keepNode ? NodeSlider->value() : DefaultChosenNode(run);

    HeadingLabel->setText(RunHeading(run));
    Replace(PressureView, NewPressureChart(run));
    Replace(GapView, NewGapChart(run));
    {
        // Changing the range can clamp the value and emit valueChanged, which would reach
        // NodeSliderChange while the velocity chart still belongs to the previous run. The signals
        // stay off until range and value are set; RebuildVelocityChart then reads the node.
        const QSignalBlocker quiet(NodeSlider);
        NodeSlider->setRange(0, run.N());
        // A page step is a twentieth of N(), but at least one node: 400 gives 20, while 10 would
        // give 0 and gets 1.
        NodeSlider->setPageStep(std::max(1, run.N() / 20));
        NodeSlider->setValue(node);
    }
    RebuildVelocityChart();
    for (QPushButton* b : {ExportPngButton, ExportSvgButton, ExportCsvButton, FitButton}) b->setEnabled(true);
    pages_->setCurrentIndex(1);
}

PositionRange TPlotForm::Positions() const {
    if (zoom_) return *zoom_;
    return run_ ? BeadRange(*run_) : PositionRange{};
}

void TPlotForm::ShowPositions(PositionRange wanted) {
    if (!run_) return;
    const PositionRange shown = WithinBead(*run_, wanted);
    const PositionRange bead = BeadRange(*run_);
    // A range that ends up as the whole bead is stored as no zoom, so Zoomed() is false after Fit
    // and after a drag wider than the bead.
    if (shown.low == bead.low && shown.high == bead.high) {
        zoom_.reset();
    } else {
        zoom_ = shown;
    }
    for (QChartView* view : {PressureView, GapView}) {
        // The qualified name is needed: the member of the same name hides the function that works
        // on one chart.
        if (view->chart()) vantrel::ShowPositions(*view->chart(), *run_, shown);
    }
}

void TPlotForm::Fit() {
    if (run_) ShowPositions(BeadRange(*run_));
}

void TPlotForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPlotForm::closeEvent(QCloseEvent* event) {
    // The Close button, Escape and the window frame all end here. Only the zoom goes; the run, the
    // chosen node and the check boxes stay for the next showing.
    Fit();
    QWidget::closeEvent(event);
}

int TPlotForm::ChosenNode() const { return NodeSlider->value(); }

HeightScale TPlotForm::Heights() const {
    return GapFractionCheckBox->isChecked() ? HeightScale::FractionOfGap : HeightScale::Length;
}

// Makes a new chart for a new run or another height scale. The node is read from the slider, so
// ShowRun has to set that first.
void TPlotForm::RebuildVelocityChart() {
    if (!run_) return;
    Replace(VelocityView, NewVelocityChart(*run_, ChosenNode(), Heights()));
    NodeLabel->setText(NodeCaption(*run_, ChosenNode()));
}

// Changes the profile within the existing chart instead of making a new one for every step of a
// drag. It relies on RebuildVelocityChart having made that chart for the current run.
void TPlotForm::NodeSliderChange(int node) {
    if (!run_) return;
    ShowChosenProfile(*VelocityView->chart(), *run_, node, Heights());
    NodeLabel->setText(NodeCaption(*run_, node));
}

bool TPlotForm::ExportPicture(const QString& fileName) const {
    std::optional<PositionRange> positions;
    // Stays empty when the box is not ticked or nothing is zoomed; both give the whole bead.
    if (ExportShownCheckBox->isChecked()) positions = zoom_;
    return run_ && SaveProfilePicture(fileName, *run_, ChosenNode(), Heights(), positions);
}

bool TPlotForm::ExportTable(const QString& fileName) const {
    return run_ && SaveNodeTable(run_->Run(), QFile::encodeName(fileName).toStdString());
}

void TPlotForm::ExportPngButtonClick() {
    Export(QStringLiteral("Export the graphs as PNG"), QStringLiteral("png"), QStringLiteral("PNG pictures (*.png)"),
           &TPlotForm::ExportPicture);
}

void TPlotForm::ExportSvgButtonClick() {
    Export(QStringLiteral("Export the graphs as SVG"), QStringLiteral("svg"), QStringLiteral("SVG pictures (*.svg)"),
           &TPlotForm::ExportPicture);
}

void TPlotForm::ExportCsvButtonClick() {
    Export(QStringLiteral("Export the node table as CSV"), QStringLiteral("csv"),
           QStringLiteral("CSV tables (*.csv)"), &TPlotForm::ExportTable);
}

// Common path of the three export buttons, which differ in texts, extension and the member
// function passed as `write`. The extension is what follows the last dot, in either case: for PNG,
// "run" becomes "run.png", "run.v2" becomes "run.v2.png" and "RUN.PNG" stays.
void TPlotForm::Export(const QString& caption, const QString& suffix, const QString& filter,
                       bool (TPlotForm::*write)(const QString&) const) {
    if (!run_) return;
    // The first export suggests the current folder, later ones the folder last chosen, even if
    // writing there failed.
    if (exportFolder_.isEmpty()) exportFolder_ = QDir::currentPath();
    QString fileName = askSaveFileName(caption, QDir(exportFolder_).filePath(QStringLiteral("profiles.") + suffix),
                                       filter);
    if (fileName.isEmpty()) return;
    // A name typed without the extension gets the one of the button.
    if (QFileInfo(fileName).suffix().compare(suffix, Qt::CaseInsensitive) != 0) fileName += '.' + suffix;
    exportFolder_ = QFileInfo(fileName).absolutePath();
    const bool written = (this->*write)(fileName);
    // Comes before the failure box, whose exec() waits for the user.
    if (fileWritten) fileWritten(fileName);
    if (!written) {
        const std::string text = "Cannot write " + QDir::toNativeSeparators(fileName).toStdString();
        showFailure(QString::fromStdString(ErrorBoxText(text)));
    }
}

}  // namespace vantrel
