#include "PlotWindow.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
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

QChartView* NewChartView(const char* name, bool zoomAlongX) {
    auto* view = Named(new QChartView, name);
    view->setRenderHint(QPainter::Antialiasing);
    // The pressure rises over the last tenth of the bead: drag across it to
    // look closer, right-click to step back.
    if (zoomAlongX) view->setRubberBand(QChartView::HorizontalRubberBand);
    return view;
}

// Gives the view a new chart and frees the one it showed.
void Replace(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

}  // namespace

TPlotForm::TPlotForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PlotForm"));
    setWindowTitle(QStringLiteral("Graph"));
    CreateControls();
    resize(1000, 760);

    askSaveFileName = [this](const QString& caption, const QString& suggestedPath, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggestedPath, filter);
    };
    showFailure = [this](const QString& text) { CreateErrorBox(this, text)->exec(); };
}

void TPlotForm::CreateControls() {
    EmptyLabel = Named(new QLabel(QStringLiteral("Nothing to show yet: the graphs show the last calculation that "
                                                 "completed. Press OK in the main window to run one.")),
                       "EmptyLabel");
    EmptyLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel->setWordWrap(true);

    HeadingLabel = Named(new QLabel, "HeadingLabel");
    HeadingLabel->setAlignment(Qt::AlignCenter);
    PressureView = NewChartView("PressureView", true);
    GapView = NewChartView("GapView", true);
    VelocityView = NewChartView("VelocityView", false);

    NodeSlider = Named(new QSlider(Qt::Horizontal), "NodeSlider");
    NodeLabel = Named(new QLabel, "NodeLabel");
    NodeLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("node 6000, x = 60.000 mm, H = 100.000 mm")));
    GapFractionCheckBox = Named(new QCheckBox(QStringLiteral("Heights as a fraction of the gap")), "GapFractionCheckBox");
    GapFractionCheckBox->setChecked(true);

    auto* sliderRow = new QHBoxLayout;
    sliderRow->addWidget(new QLabel(QStringLiteral("Chosen profile:")));
    sliderRow->addWidget(NodeSlider, 1);
    sliderRow->addWidget(NodeLabel);
    auto* velocityColumn = new QVBoxLayout;
    velocityColumn->addWidget(VelocityView, 1);
    velocityColumn->addLayout(sliderRow);
    velocityColumn->addWidget(GapFractionCheckBox);
    auto* lowerRow = new QHBoxLayout;
    lowerRow->addWidget(GapView, 1);
    lowerRow->addLayout(velocityColumn, 1);

    auto* chartsPage = new QWidget;
    auto* charts = new QVBoxLayout(chartsPage);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->addWidget(HeadingLabel);
    charts->addWidget(PressureView, 1);
    charts->addLayout(lowerRow, 1);

    pages_ = new QStackedWidget;
    pages_->addWidget(EmptyLabel);
    pages_->addWidget(chartsPage);

    ExportPngButton = Named(new QPushButton(QStringLiteral("Export PNG…")), "ExportPngButton");
    ExportSvgButton = Named(new QPushButton(QStringLiteral("Export SVG…")), "ExportSvgButton");
    ExportCsvButton = Named(new QPushButton(QStringLiteral("Export CSV…")), "ExportCsvButton");
    CloseButton = Named(new QPushButton(QStringLiteral("Close")), "CloseButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ExportPngButton, ExportSvgButton, ExportCsvButton}) {
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(NodeSlider, &QSlider::valueChanged, this, &TPlotForm::NodeSliderChange);
    connect(GapFractionCheckBox, &QCheckBox::toggled, this, &TPlotForm::RebuildVelocityChart);
    connect(ExportPngButton, &QPushButton::clicked, this, &TPlotForm::ExportPngButtonClick);
    connect(ExportSvgButton, &QPushButton::clicked, this, &TPlotForm::ExportSvgButtonClick);
    connect(ExportCsvButton, &QPushButton::clicked, this, &TPlotForm::ExportCsvButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TPlotForm::ShowRun(const ProfileSnapshot& run) {
    // A new run keeps the chosen node where the user left it, if the new
    // bead has that node.
    const bool keepNode = run_.has_value() && NodeSlider->value() <= run.N();
    run_ = run;
    const int node = keepNode ? NodeSlider->value() : DefaultChosenNode(run);

    HeadingLabel->setText(RunHeading(run));
    Replace(PressureView, NewPressureChart(run));
    Replace(GapView, NewGapChart(run));
    {
        const QSignalBlocker quiet(NodeSlider);
        NodeSlider->setRange(0, run.N());
        NodeSlider->setPageStep(std::max(1, run.N() / 20));
        NodeSlider->setValue(node);
    }
    RebuildVelocityChart();
    for (QPushButton* b : {ExportPngButton, ExportSvgButton, ExportCsvButton}) b->setEnabled(true);
    pages_->setCurrentIndex(1);
}

int TPlotForm::ChosenNode() const { return NodeSlider->value(); }

HeightScale TPlotForm::Heights() const {
    return GapFractionCheckBox->isChecked() ? HeightScale::FractionOfGap : HeightScale::Length;
}

void TPlotForm::RebuildVelocityChart() {
    if (!run_) return;
    Replace(VelocityView, NewVelocityChart(*run_, ChosenNode(), Heights()));
    NodeLabel->setText(NodeCaption(*run_, ChosenNode()));
}

void TPlotForm::NodeSliderChange(int node) {
    if (!run_) return;
    ShowChosenProfile(*VelocityView->chart(), *run_, node, Heights());
    NodeLabel->setText(NodeCaption(*run_, node));
}

bool TPlotForm::ExportPicture(const QString& fileName) const {
    return run_ && SaveProfilePicture(fileName, *run_, ChosenNode(), Heights());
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

void TPlotForm::Export(const QString& caption, const QString& suffix, const QString& filter,
                       bool (TPlotForm::*write)(const QString&) const) {
    if (!run_) return;
    if (exportFolder_.isEmpty()) exportFolder_ = QDir::currentPath();
    QString fileName = askSaveFileName(caption, QDir(exportFolder_).filePath(QStringLiteral("profiles.") + suffix),
                                       filter);
    if (fileName.isEmpty()) return;
    // A name typed without the extension gets the one of the button.
    if (QFileInfo(fileName).suffix().compare(suffix, Qt::CaseInsensitive) != 0) fileName += '.' + suffix;
    exportFolder_ = QFileInfo(fileName).absolutePath();
    if (!(this->*write)(fileName)) {
        const std::string text = "Cannot write " + QDir::toNativeSeparators(fileName).toStdString();
        showFailure(QString::fromStdString(ErrorBoxText(text)));
    }
}

}  // namespace vantrel
