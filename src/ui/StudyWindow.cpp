/*
 * Runs a parameter study from the window's fields and shows it while it fills in. Start() reads
 * the fields into axes, a grid and an empty data_, then creates runner_; the poll_ timer moves
 * finished points into data_ and rows_ and repaints until the runner is done. The texts the study
 * was started with are kept beside it, so later edits mark the picture as out of date without
 * changing it. For a study of one varied input, RefineTarget() then finds the target's exact
 * crossings on a thread of its own, and refineGeneration_ lets outdated answers be dropped.
 */
#include "StudyWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QFile>
#include <system_error>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "MessageBoxes.h"
#include "study/LiveStudy.h"
#include "continuous/StudyModelTail.h"
#include "continuous/SweepModels.h"
#include "StudyView.h"
#include "StudyListHint.h"
#include "RunOutcomeReason.h"
#include "UnitConversion.h"
#include "WindowNumberStyle.h"
#include "report/CsvFields.h"
#include "report/CsvFile.h"
#include "quantities/FigureTarget.h"
#include "quantities/Inputs.h"
#include "study/DesignOn.h"
#include "run/ErrorBoxText.h"
#include "study/SweepGrid.h"
#include "study/SweepRow.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

// The view fills in at this pace while points arrive.
constexpr int PollMilliseconds = 100;

// Returns the control with its own type, so that creating, naming and assigning it fit in one
// expression.
template <class Control>
Control* Named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace

// Only prepares the timers: poll_ runs from Start() to the end of a study, refineDelay_ after each
// change of the target.
TStudyForm::TStudyForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("StudyForm"));
    setWindowTitle(QStringLiteral("Study"));
    CreateControls();
    resize(PreferredSize());
    poll_.setInterval(PollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &TStudyForm::Poll);
    // Starting a running timer begins its 300 ms again, so a target typed quickly is refined once,
    // after the last key, and not at every character.
    refineDelay_.setSingleShot(true);
    refineDelay_.setInterval(300);
    connect(&refineDelay_, &QTimer::timeout, this, &TStudyForm::RefineTarget);

    askSaveFileName = [this](const QString& caption, const QString& suggestedPath, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggestedPath, filter);
    };
    showFailure = [this](const QString& text) { CreateErrorBox(this, text)->exec(); };
}

// The refiner threads use this window, so each must have ended before its members go. The new
// generation makes them give up before their next range; Join() then waits at most for the range
// in hand.
TStudyForm::~TStudyForm() {
    ++refineGeneration_;
    for (Refiner& refiner : refiners_) refiner.thread->Join();
}

// Called before a new refiner starts, so that the list does not grow with every change of the
// target. A set flag means the thread has nothing left to do but return, so this join does not
// hold up the window.
void TStudyForm::JoinEndedRefiners() {
    for (auto it = refiners_.begin(); it != refiners_.end();) {
        if (it->ended->load()) {
            it->thread->Join();
            it = refiners_.erase(it);
        } else {
            ++it;
        }
    }
}

QSize TStudyForm::PreferredSize() { return QSize(1000, 760); }

// Signals that read several controls are connected once those controls exist and are filled, so
// that filling a box does not set off a conversion or a repaint of a view not yet created.
void TStudyForm::CreateControls() {
    UnitBox = Named(new QComboBox, "UnitBox");
    UnitBox->addItems({QStringLiteral("mm"), QStringLiteral("cm")});
    TakeInputsButton = Named(new QPushButton(QStringLiteral("From main window")), "TakeInputsButton");
    TakeInputsButton->setToolTip(QStringLiteral("The unit and the inputs of the main window again"));

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Unit")), 0, 0);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(UnitBox);
    unitRow->addWidget(TakeInputsButton);
    unitRow->addStretch(1);
    // Across the three columns to the right: the unit row widens no column.
    inputs->addLayout(unitRow, 0, 1, 1, 3);
    const char* editNames[] = {"StudyEditL", "StudyEditH0", "StudyEditHt", "StudyEditTheta", "StudyEditU",
                               "StudyEditMu"};
    for (int f = 0; f < InputFieldCount; ++f) {
        InputLabels[f] = new QLabel;
        InputEdits[f] = Named(new QLineEdit, editNames[f]);
        // Narrow enough that the window fits beside the main window on a
        // screen of 1600 pixels across; the fields widen with the window.
        InputEdits[f]->setMinimumWidth(48);
        connect(InputEdits[f], &QLineEdit::returnPressed, this, &TStudyForm::RunButtonClick);
        connect(InputEdits[f], &QLineEdit::textChanged, this, &TStudyForm::InputsEdited);
        // The first three inputs stand in the left pair of columns and the next three in the
        // right: f = 4 goes to row 2, label in column 2, field in column 3.
        inputs->addWidget(InputLabels[f], 1 + f % 3, f < 3 ? 0 : 2);
        inputs->addWidget(InputEdits[f], 1 + f % 3, f < 3 ? 1 : 3);
    }
    // The colour's properties in a row of their own under the inputs: no
    // part of the model, one value each for the whole study.
    for (const ColourInputDescription& d : ColourInputs) {
        const int k = static_cast<int>(d.input);
        const QString unit = QString::fromUtf8(WindowUnitOf(d.kind, UnitMode::Millimetre));
        const QString name = QString::fromUtf8(d.name);
        auto* label = new QLabel(unit == QLatin1String("-") ? name : QStringLiteral("%1 (%2)").arg(name, unit));
        ColourEdits[k] = Named(new QLineEdit, k == 0 ? "StudyEditSolids" : "StudyEditDensity");
        ColourEdits[k]->setMinimumWidth(48);
        ColourEdits[k]->setPlaceholderText(QStringLiteral("none"));
        ColourEdits[k]->setToolTip(QString::fromUtf8(d.help) + QStringLiteral(" (one value for the whole study)"));
        connect(ColourEdits[k], &QLineEdit::returnPressed, this, &TStudyForm::RunButtonClick);
        connect(ColourEdits[k], &QLineEdit::textChanged, this, &TStudyForm::InputsEdited);
        // Input 0 takes columns 0 and 1, input 1 takes columns 2 and 3.
        inputs->addWidget(label, 4, 2 * k);
        inputs->addWidget(ColourEdits[k], 4, 2 * k + 1);
    }
    // The blade's row, and the flexible blade's inputs under it, two to a
    // row, each named as the sweep's column names it.
    BladeBox = Named(new QComboBox, "StudyBladeBox");
    // The names must be added in the order of BladeModel: Models() and showModelFields cast the
    // item's index to it.
    for (const char* name : BladeModelNames) BladeBox->addItem(QString::fromUtf8(name));
    BladeBox->setToolTip(QStringLiteral("flexible: every point solves the flexible blade's continuous model too, "
                                        "on a Newtonian liquid"));
    inputs->addWidget(new QLabel(QStringLiteral("Blade")), 5, 0);
    inputs->addWidget(BladeBox, 5, 1);
    int placed = 0;
    for (const ModelInputDescription& d : ModelInputs) {
        // Inputs the flexible blade does not use get no controls: their ModelEdits and ModelLabels
        // entries stay null, which is why the loops over them test the pointer.
        if (!(d.usedBy & UsedByFlexibleBlade)) continue;
        const int k = static_cast<int>(d.input);
        ModelLabels[k] = new QLabel;
        ModelEdits[k] = new QLineEdit;
        // The option's first two characters are left out of the object's name.
        ModelEdits[k]->setObjectName(QStringLiteral("StudyModelEdit-%1").arg(QString::fromUtf8(d.option + 2)));
        ModelEdits[k]->setMinimumWidth(48);
        ModelEdits[k]->setPlaceholderText(d.defaultText ? QString::fromUtf8(d.defaultText) : QStringLiteral("none"));
        ModelEdits[k]->setToolTip(QString::fromUtf8(d.help));
        connect(ModelEdits[k], &QLineEdit::returnPressed, this, &TStudyForm::RunButtonClick);
        connect(ModelEdits[k], &QLineEdit::textChanged, this, &TStudyForm::InputsEdited);
        // Pairs run from left to right: the third field placed (placed = 2) begins row 7 at column
        // 0.
        inputs->addWidget(ModelLabels[k], 6 + placed / 2, 2 * (placed % 2));
        inputs->addWidget(ModelEdits[k], 6 + placed / 2, 2 * (placed % 2) + 1);
        ++placed;
    }
    const auto showModelFields = [this] {
        const bool flexible = BladeBox->currentIndex() == static_cast<int>(BladeModel::Flexible);
        for (int k = 0; k < ModelInputCount; ++k) {
            if (!ModelEdits[k]) continue;
            ModelEdits[k]->setVisible(flexible);
            ModelLabels[k]->setVisible(flexible);
        }
        // The blade is part of what OutOfDate() compares, so changing it may age the picture even
        // if no text changes.
        InputsEdited();
    };
    connect(BladeBox, &QComboBox::currentIndexChanged, this, showModelFields);
    // The box took its first item before the signal was connected, so this call sets the first
    // visibility. No study exists yet, which makes OutOfDate() false before it reads any field.
    showModelFields();
    inputs->setColumnStretch(1, 1);
    inputs->setColumnStretch(3, 1);

    MapQuantityBox = Named(new QComboBox, "MapQuantityBox");
    TargetQuantityBox = Named(new QComboBox, "TargetQuantityBox");
    for (const Figure q : StudyFigures) {
        // The item's data, not its position, names the figure. Model quantities are added later
        // with numbers from FigureCount up.
        MapQuantityBox->addItem(QuantityName(q), static_cast<int>(q));
        TargetQuantityBox->addItem(QuantityName(q), static_cast<int>(q));
    }
    TargetEdit = Named(new QLineEdit, "TargetEdit");
    TargetEdit->setPlaceholderText(QStringLiteral("none"));
    TargetEdit->setToolTip(QStringLiteral("A value of the chosen result, in its unit or with another of its kind (12 um, 1.5 kPa), "
                                          "marked where the study meets it"));
    auto* showRow = new QHBoxLayout;
    showRow->addWidget(new QLabel(QStringLiteral("Map of")));
    showRow->addWidget(MapQuantityBox);
    showRow->addSpacing(16);
    showRow->addWidget(new QLabel(QStringLiteral("Target")));
    showRow->addWidget(TargetQuantityBox);
    showRow->addWidget(new QLabel(QStringLiteral("=")));
    showRow->addWidget(TargetEdit, 1);

    RunButton = Named(new QPushButton(QStringLiteral("Run")), "RunButton");
    RunButton->setDefault(true);
    StopButton = Named(new QPushButton(QStringLiteral("Stop")), "StopButton");
    StopButton->setEnabled(false);
    Progress = Named(new QProgressBar, "Progress");
    // A range of 0 to 0 would show Qt's endless busy bar; 0 to 1 shows an empty one.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    StatusLabel = Named(new QLabel, "StatusLabel");
    StatusLabel->setWordWrap(true);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(RunButton);
    runRow->addWidget(StopButton);
    runRow->addWidget(Progress, 1);

    View = Named(new StudyView, "StudyView");
    View->setToolTip(QStringLiteral("Click a point to see its profiles in the Graph window"));

    ExportCsvButton = Named(new QPushButton(QStringLiteral("Export CSV…")), "ExportCsvButton");
    ExportPngButton = Named(new QPushButton(QStringLiteral("Export PNG…")), "ExportPngButton");
    ExportSvgButton = Named(new QPushButton(QStringLiteral("Export SVG…")), "ExportSvgButton");
    CloseButton = Named(new QPushButton(QStringLiteral("Close")), "CloseButton");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ExportCsvButton, ExportPngButton, ExportSvgButton}) {
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addLayout(showRow);
    layout->addLayout(runRow);
    layout->addWidget(StatusLabel);
    layout->addWidget(View, 1);
    layout->addLayout(buttons);

    SetUnitLabels();
    SetInputHints();
    // Connected after the box was filled, since adding its first item already changes the index.
    connect(UnitBox, &QComboBox::currentIndexChanged, this, &TStudyForm::ConvertUnit);
    connect(TakeInputsButton, &QPushButton::clicked, this, [this] {
        if (takeInputsFromMainWindow) takeInputsFromMainWindow();
    });
    connect(MapQuantityBox, &QComboBox::currentIndexChanged, this, &TStudyForm::Refresh);
    // A new target shows its interpolated marks at once and its exact ones
    // once the design solver has found them.
    const auto targetChanged = [this] {
        exactCrossings_.reset();
        // A refinement still running for the old target finds its number outdated and its result
        // is dropped.
        ++refineGeneration_;
        Refresh();
        refineDelay_.start();
    };
    connect(TargetQuantityBox, &QComboBox::currentIndexChanged, this, targetChanged);
    connect(TargetEdit, &QLineEdit::textChanged, this, targetChanged);
    connect(RunButton, &QPushButton::clicked, this, &TStudyForm::RunButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &TStudyForm::StopButtonClick);
    connect(View, &StudyView::PointClicked, this, &TStudyForm::ShowPoint);
    connect(ExportCsvButton, &QPushButton::clicked, this, [this] {
        // The last argument chooses the writer; Export() handles the name, the folder and any
        // failure in the same way for the three formats.
        Export(QStringLiteral("Export the study as CSV"), QStringLiteral("csv"), QStringLiteral("CSV tables (*.csv)"),
               &TStudyForm::ExportTable);
    });
    connect(ExportPngButton, &QPushButton::clicked, this, [this] {
        Export(QStringLiteral("Export the study as PNG"), QStringLiteral("png"),
               QStringLiteral("PNG pictures (*.png)"), &TStudyForm::ExportPicture);
    });
    connect(ExportSvgButton, &QPushButton::clicked, this, [this] {
        Export(QStringLiteral("Export the study as SVG"), QStringLiteral("svg"),
               QStringLiteral("SVG pictures (*.svg)"), &TStudyForm::ExportPicture);
    });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// Labels follow the unit box, not the study shown. A unit of "-" stands for none, and the label is
// then the bare name.
void TStudyForm::SetUnitLabels() {
    const UnitMode unit = Unit();
    for (int f = 0; f < InputFieldCount; ++f) {
        const auto field = static_cast<InputField>(f);
        InputLabels[f]->setText(QStringLiteral("%1 (%2)").arg(InputName(field), InputUnit(field, unit)));
    }
    for (const ModelInputDescription& d : ModelInputs) {
        if (QLabel* label = ModelLabels[static_cast<int>(d.input)]) {
            const QString unitText = ModelInputUnit(d.input, unit);
            label->setText(unitText == QLatin1String("-") ? ModelInputName(d.input)
                                                          : QStringLiteral("%1 (%2)").arg(ModelInputName(d.input), unitText));
        }
    }
}

// A rigid blade returns without texts, so what is left in the hidden fields neither reaches a
// study nor makes one out of date. An empty field leaves its entry unset, which differs from an
// entry holding an empty text.
ModelChoice TStudyForm::Models() const {
    ModelChoice choice;
    choice.blade = static_cast<BladeModel>(BladeBox->currentIndex());
    if (choice.blade == BladeModel::Rigid) return choice;
    for (int k = 0; k < ModelInputCount; ++k) {
        if (!ModelEdits[k]) continue;
        const std::string text = ModelEdits[k]->text().trimmed().toStdString();
        if (!text.empty()) choice.texts[k] = text;
    }
    return choice;
}

void TStudyForm::TakeInputs(UnitMode unit, const InputTexts& texts) {
    // The texts are already in `unit`: nothing converts.
    fieldUnit_ = unit;
    // Changing the box calls ConvertUnit(), which returns at once because fieldUnit_ already
    // agrees. Were fieldUnit_ set after this line, the old texts would be converted first, and a
    // text that cannot be converted would put the box back.
    UnitBox->setCurrentIndex(unit == UnitMode::Millimetre ? 0 : 1);
    // Needed here because ConvertUnit(), having nothing to convert, leaves before it sets the
    // labels.
    SetUnitLabels();
    for (int f = 0; f < InputFieldCount; ++f) InputEdits[f]->setText(QString::fromStdString(texts[f]));
}

// All or nothing: every text is converted into a local array first, and the fields are written
// only when none has failed. On a failure the box returns to the old unit, the status line names
// the text at fault and its field takes the focus. So the fields never hold a mixture of units.
void TStudyForm::ConvertUnit() {
    const UnitMode to = Unit();
    if (to == fieldUnit_) return;
    // A length of 20 in mm becomes 2 in cm, and the other way round.
    const long double factor = to == UnitMode::Centimetre ? MillimetreToCentimetre : CentimetreToMillimetre;
    const NumberStyle style = WindowNumberStyle();
    std::array<QString, InputFieldCount> converted;
    for (int f = 0; f < InputFieldCount; ++f) {
        const auto field = static_cast<InputField>(f);
        converted[f] = InputEdits[f]->text();
        // Inputs that do not depend on the length unit, and so have nothing to convert, keep the
        // text copied above.
        if (!ScalesWithUnit(field)) continue;
        const ConvertedText text = ConvertStudyText(converted[f].toStdString(), factor, style);
        if (!text.Converted()) {
            {
                // The box's signal is held back, so that putting it back does not enter this slot
                // again.
                const QSignalBlocker quiet(UnitBox);
                UnitBox->setCurrentIndex(fieldUnit_ == UnitMode::Millimetre ? 0 : 1);
            }
            StatusLabel->setText(QString::fromStdString(ReasonForUnitSwitch(field, text, fieldUnit_).text));
            InputEdits[f]->setFocus();
            return;
        }
        converted[f] = QString::fromStdString(text.text);
    }
    // The blade's lengths too: a text without a unit is in the study's unit,
    // so it converts as the six do; one with a unit of its own ("15mm")
    // stays as typed.
    std::array<QString, ModelInputCount> convertedModel;
    for (const ModelInputDescription& d : ModelInputs) {
        const int k = static_cast<int>(d.input);
        if (!ModelEdits[k]) continue;
        convertedModel[k] = ModelEdits[k]->text();
        const std::string typed = convertedModel[k].trimmed().toStdString();
        // Copied as they are: empty fields, and kinds of input without a power of the length unit.
        if (DescriptionOf(d.kind).millimetreTens == 0 || typed.empty()) continue;
        const ConvertedText text = ConvertStudyText(typed, factor, style);
        if (text.Converted()) {
            convertedModel[k] = QString::fromStdString(text.text);
            continue;
        }
        // A unit written after the number ("15mm", "381um", "0.4µm").
        const unsigned char last = static_cast<unsigned char>(typed.back());
        // The last byte decides. "15mm" ends in a letter and stays as typed; a byte of 0x80 or
        // more belongs to a UTF-8 character outside ASCII and counts as a unit too. "1x5" ends in
        // a digit, so it is refused and the switch undone. The unsigned type matters, as isalpha()
        // is undefined for negative values.
        if (std::isalpha(last) != 0 || last >= 0x80) continue;
        {
            const QSignalBlocker quiet(UnitBox);
            UnitBox->setCurrentIndex(fieldUnit_ == UnitMode::Millimetre ? 0 : 1);
        }
        StatusLabel->setText(ModelInputName(d.input) + QStringLiteral(" \"%1\": cannot be converted; every field stays in %2.")
                                                           .arg(QString::fromStdString(text.failedPart),
                                                                QString::fromUtf8(UnitsOf(fieldUnit_).length)));
        ModelEdits[k]->setFocus();
        return;
    }
    // Every text has converted; from here on nothing can fail, and the switch is only written out.
    fieldUnit_ = to;
    SetUnitLabels();
    for (int f = 0; f < InputFieldCount; ++f) InputEdits[f]->setText(converted[f]);
    for (int k = 0; k < ModelInputCount; ++k) {
        if (ModelEdits[k]) ModelEdits[k]->setText(convertedModel[k]);
    }
    // Called even if no text has changed, as with empty fields: the unit alone can make the study
    // out of date.
    InputsEdited();
}

// The examples use the separators that the fields accept now, so this runs again when the locale
// changes.
void TStudyForm::SetInputHints() {
    const bool commaDecimal = WindowNumberStyle().decimalSeparator == ',';
    const QString hint = commaDecimal
                             ? QStringLiteral("One value, a list 30;45;60 or a range start:stop:step (30:60:2,5)")
                             : QStringLiteral("One value, a list 30,45,60 (or 30;45;60) or a range "
                                              "start:stop:step (30:60:2.5)");
    for (QLineEdit* edit : InputEdits) edit->setToolTip(hint);
    View->SetHint(StudyListHint(WindowNumberStyle()));
}

// Compares texts, not values: changing "60" to "60.0" counts as a change, and typing "60" again
// undoes it. Without a study nothing is out of date, and the fields are not read.
bool TStudyForm::OutOfDate() const {
    return !data_.points.empty() &&
           (Unit() != data_.unit || Texts() != studyTexts_ || ColourTexts() != studyColourTexts_ ||
            Models().blade != studyModels_.blade || Models().texts != studyModels_.texts);
}

// Repaints only when the answer flips, not at every key typed.
void TStudyForm::InputsEdited() {
    if (OutOfDate() != shownOutOfDate_) Refresh();
}

// Counts the points from the first up to the first one still pending: solved, refused, pending,
// solved gives 2. ExportTable() stops at the same place, so the status text and the file agree.
std::size_t TStudyForm::ExportableRows() const {
    std::size_t rows = 0;
    while (rows < data_.points.size() && data_.points[rows].status != StudyStatus::Pending) ++rows;
    return rows;
}

UnitMode TStudyForm::Unit() const {
    return UnitBox->currentIndex() == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;
}

InputTexts TStudyForm::Texts() const {
    InputTexts texts;
    for (int f = 0; f < InputFieldCount; ++f) texts[f] = InputEdits[f]->text().toStdString();
    return texts;
}

std::array<std::string, ColourInputCount> TStudyForm::ColourTexts() const {
    std::array<std::string, ColourInputCount> texts;
    for (int k = 0; k < ColourInputCount; ++k) texts[k] = ColourEdits[k]->text().trimmed().toStdString();
    return texts;
}

// Gathers what the picture needs beyond data_. The map's quantity and the target come from the
// controls as they stand now; the list of fixed inputs comes from the study as it was started.
StudyViewOptions TStudyForm::ViewOptions() const {
    StudyViewOptions options;
    // The box's items past the figures are the model's quantities.
    const int mapItem = MapQuantityBox->currentData().toInt();
    // The number FigureCount + 2 thus means the model quantity at index 2, and numbers below
    // FigureCount mean a figure.
    if (mapItem >= FigureCount) {
        options.mapModelQuantity = static_cast<std::size_t>(mapItem - FigureCount);
    } else {
        options.mapQuantity = static_cast<Figure>(mapItem);
    }
    options.targetQuantity = static_cast<Figure>(TargetQuantityBox->currentData().toInt());
    // A target may carry any unit of its figure's kind, as the command
    // line's design takes it: "12 um", "1 mm", "1.5 kPa".
    const SuffixedValue target = ReadFigureValue(options.targetQuantity, TargetEdit->text().trimmed().toStdString(),
                                                 Unit(), WindowNumberStyle());
    // An empty, unreadable or infinite target leaves options.target unset, and no target is then
    // refined.
    if (target.value && std::isfinite(*target.value)) options.target = *target.value;
    options.exactCrossings = exactCrossings_;
    options.outOfDate = OutOfDate();
    if (!data_.points.empty()) {
        // Built from studyTexts_ and data_.unit rather than the fields, so the caption stays true
        // to the painted points after the user has edited the inputs.
        QStringList fixed;
        for (int f = 0; f < InputFieldCount; ++f) {
            // Model inputs stand in varied with numbers from InputFieldCount up, so they match no
            // f here.
            if (std::find(data_.varied.begin(), data_.varied.end(), f) != data_.varied.end()) continue;
            const auto field = static_cast<InputField>(f);
            fixed.append(QStringLiteral("%1 = %2 %3")
                             .arg(InputName(field), QString::fromStdString(studyTexts_[f]), InputUnit(field, data_.unit)));
        }
        // The colour's values as read ("65%" is 0.65), in their own units.
        for (const ColourInputDescription& d : ColourInputs) {
            // d.value is a pointer to a member: it picks this input's value out of colour_.
            const std::optional<double>& value = colour_.*d.value;
            if (!value) continue;
            const QString unit = QString::fromUtf8(WindowUnitOf(d.kind, data_.unit));
            fixed.append(QStringLiteral("%1 = %2%3").arg(QString::fromUtf8(d.name),
                                                          QString::fromStdString(ShortestText(*value, data_.style)),
                                                          unit == QLatin1String("-") ? QString() : ' ' + unit));
        }
        options.fixedInputs = QStringLiteral("Fixed: ") + fixed.join(QStringLiteral(", "));
    }
    return options;
}

// Every check works on local copies, and the members change only after the last one has passed. A
// refused start therefore leaves the study shown, its rows and its grid as they were; it only puts
// the reason in the status line. Returns false then, and also while a study is running.
bool TStudyForm::Start() {
    if (Running()) return false;
    const NumberStyle style = WindowNumberStyle();
    const UnitMode unit = Unit();
    const InputTexts texts = Texts();
    std::array<SweepAxis, InputFieldCount> axes;
    std::shared_ptr<SweepGrid> grid;
    std::vector<int> varied;
    // The model's choice and inputs are read as the command line's sweep
    // reads them: a choice that makes no model is refused here, each
    // point's values by the point's own model status.
    const ModelChoice modelChoice = Models();
    if (const std::optional<ModelRefusal> usage = ModelUsageProblem(modelChoice)) {
        const QString named = usage->input ? QString::fromUtf8(DescriptionOf(*usage->input).option + 2) : QStringLiteral("The model");
        StatusLabel->setText(QStringLiteral("%1: %2").arg(named, QString::fromStdString(usage->reason)));
        Refresh();
        return false;
    }
    std::vector<SweepAxis> modelAxes;
    try {
        for (int f = 0; f < InputFieldCount; ++f) {
            axes[f] = SweepAxis::Parse(DescriptionOf(static_cast<InputField>(f)).name, texts[f], style);
            // An input with more than one value is varied; a single value is fixed for the whole
            // study.
            if (axes[f].Size() > 1) varied.push_back(f);
        }
        for (const ModelInputDescription& d : ModelInputs) {
            if (const std::optional<std::string>& text = modelChoice.texts[static_cast<int>(d.input)]) {
                modelAxes.push_back(SweepAxis::Parse(d.option, *text, style));
            }
        }
        for (std::size_t k = 0; k < modelAxes.size(); ++k) {
            // Model inputs are numbered after the six by their place among those given, not by
            // their ModelInput number: the second one given is 6 + 1 = 7. The same place is used
            // below as the index into modelAxes and data_.modelInputs, so these must keep the same
            // order.
            if (modelAxes[k].Size() > 1) varied.push_back(InputFieldCount + static_cast<int>(k));
        }
        if (varied.empty() || varied.size() > 2) {
            StatusLabel->setText(QStringLiteral("Vary one input for curves, or two for a map: type a list (%1) "
                                                "or a range (start:stop:step) in one or two fields.")
                                     .arg(StudyListExample(style)));
            Refresh();
            return false;
        }
        grid = std::make_shared<SweepGrid>(axes, modelAxes);
    } catch (const SweepUsageError& error) {
        StatusLabel->setText(QString::fromStdString(error.what()));
        Refresh();
        return false;
    }
    // Checked before anything is allocated per point. Two varied inputs multiply: 40 by 50 values
    // make 2000 points.
    if (grid->PointCount() > MaxPoints) {
        StatusLabel->setText(QStringLiteral("%1 points: a study holds at most %2.")
                                 .arg(grid->PointCount())
                                 .arg(MaxPoints));
        Refresh();
        return false;
    }
    // An empty field gives no value; a text that is none refuses the study.
    const std::array<std::string, ColourInputCount> colourTexts = ColourTexts();
    ColourProperties colour;
    for (const ColourInputDescription& d : ColourInputs) {
        const std::string& text = colourTexts[static_cast<int>(d.input)];
        if (text.empty()) continue;
        const ColourInputReading read = ReadColourInput(d.input, text, style);
        // The reading's own problem text is shown, and the field at fault takes the focus.
        if (!read.value) {
            StatusLabel->setText(QStringLiteral("%1 \"%2\": %3")
                                     .arg(QString::fromUtf8(d.name), QString::fromStdString(text),
                                          QString::fromStdString(read.problem)));
            ColourEdits[static_cast<int>(d.input)]->setFocus();
            Refresh();
            return false;
        }
        colour.*d.value = read.value;
    }

    // The old study ends here. Its exact crossings go, and the new generation keeps a refiner
    // still at work from putting them back.
    exactCrossings_.reset();
    ++refineGeneration_;
    data_ = StudyData{};
    data_.unit = unit;
    data_.style = style;
    studyTexts_ = texts;
    studyColourTexts_ = colourTexts;
    colour_ = colour;
    data_.densityGiven = colour.density.has_value();
    data_.solidsGiven = colour.solids.has_value();
    studyModels_ = modelChoice;
    auto models = std::make_shared<SweepModels>(SweepModelsOf(modelChoice, colour));
    // A null models_ means that the model adds nothing; the CSV header, the runner and the code
    // below test the pointer for that.
    models_ = models->Adds() ? models : nullptr;
    if (models_) {
        data_.modelFluid = models_->choice.fluid;
        data_.modelInputs = models_->inputs;
        data_.modelQuantities = models_->quantities;
    }
    // Must follow the model lists set above, from which it takes its items, and precede Refresh(),
    // which reads the chosen item.
    OfferModelQuantities();
    data_.varied = varied;
    for (std::size_t k = 0; k < varied.size(); ++k) {
        // varied[k] below InputFieldCount indexes axes; from there up, less InputFieldCount, it
        // indexes modelAxes.
        const bool model = varied[k] >= InputFieldCount;
        const SweepAxis& axis = model ? modelAxes[varied[k] - InputFieldCount] : axes[varied[k]];
        for (std::uint64_t n = 0; n < axis.Size(); ++n) {
            // A model's input reads as its column's value does (units included).
            std::optional<long double> v;
            if (model) {
                if (const auto m = ModelInputValue(data_.modelInputs[varied[k] - InputFieldCount], axis.Text(n), unit, style)) v = *m;
            } else {
                v = ParseNumber(axis.Text(n), style);
            }
            const double stored = v ? static_cast<double>(*v) : std::numeric_limits<double>::quiet_NaN();
            // A text without a finite value still gets a NaN entry, so that the n-th value keeps
            // belonging to the axis's n-th text.
            data_.values[k].push_back(std::isfinite(stored) ? stored : std::numeric_limits<double>::quiet_NaN());
        }
    }
    // Both lists get their full length now, because Poll() stores results by point number in
    // whatever order they arrive.
    data_.points.assign(grid->PointCount(), StudyPoint{});
    rows_.assign(grid->PointCount(), std::string());
    grid_ = grid;

    Progress->setRange(0, static_cast<int>(grid->PointCount()));
    Progress->setValue(0);
    StatusLabel->setText(QStringLiteral("Running %1 points…").arg(grid->PointCount()));
    RunButton->setEnabled(false);
    StopButton->setEnabled(true);
    for (QPushButton* b : {ExportCsvButton, ExportPngButton, ExportSvgButton}) b->setEnabled(false);
    // Created last, when data_, rows_ and grid_ are ready for its results. The tail for the
    // model's columns is passed only when there is a model.
    runner_ = std::make_unique<LiveStudy>(grid_, unit, style, 0, pointReady, colour,
                                          models_ ? StudyModelTail(models_, grid_, unit, style) : LiveStudy::PointTail{});
    poll_.start();
    Refresh();
    return true;
}

// The study is not ended here: Poll() still collects what arrives and, once the runner has
// finished, restores the buttons.
void TStudyForm::Stop() {
    if (runner_) runner_->Stop();
}

// The one place where results enter data_ and rows_. It runs from a timer in the window's thread,
// so painting and export, which run there too, need no lock on them.
void TStudyForm::Poll() {
    if (!runner_) return;
    const bool finished = runner_->Finished();  // before the last take: nothing arrives after it
    for (LiveStudy::Result& result : runner_->Take()) {
        data_.points[result.point] = std::move(result.data);
        rows_[result.point] = std::move(result.row);
    }
    const std::size_t done = data_.Finished();
    Progress->setValue(static_cast<int>(done));
    if (finished) {
        // A stop that came too late to leave any point undone is reported as an ordinary end.
        const bool stopped = runner_->Stopping() && done < data_.points.size();
        // Released before RefineTarget() below, which does nothing while a study is running.
        runner_.reset();
        poll_.stop();
        StatusLabel->setText(StatusAtEnd(stopped));
        RunButton->setEnabled(true);
        StopButton->setEnabled(false);
        // A study stopped before its first point has nothing to export.
        for (QPushButton* b : {ExportCsvButton, ExportPngButton, ExportSvgButton}) b->setEnabled(done > 0);
        Refresh();
        RefineTarget();
        emit Finished();
        return;
    }
    Refresh();
}

// Words the closing status line from the points' states. Pending points occur only after a stop
// and are left out of the counts.
QString TStudyForm::StatusAtEnd(bool stopped) const {
    std::size_t refused = 0, failed = 0;
    const std::string* firstRefusal = nullptr;
    for (const StudyPoint& point : data_.points) {
        if (point.status == StudyStatus::Refused && !firstRefusal) firstRefusal = &point.message;
        // A comparison adds 1 or 0, so each line counts one status.
        refused += point.status == StudyStatus::Refused;
        failed += point.status == StudyStatus::Failed;
    }
    const std::size_t done = data_.Finished();
    QString text = stopped ? QStringLiteral("Stopped after %1 of %2 points").arg(done).arg(data_.points.size())
                           : QStringLiteral("Done: %1 points").arg(done);
    // Solved is what remains of the finished points: 10 done with 2 refused and 1 failed gives 7.
    text += QStringLiteral(" (%1 solved, %2 refused, %3 failed).").arg(done - refused - failed).arg(refused).arg(failed);
    // firstRefusal is set whenever refused is above 0, so it can be dereferenced here.
    if (refused > 0 && refused == done) text += QStringLiteral(" Every point was refused: %1").arg(QString::fromStdString(*firstRefusal));
    if (stopped) {
        // The threads finish points out of order; a CSV row must not be
        // followed by a gap, as the command line's stopped sweep leaves it.
        const std::size_t rows = ExportableRows();
        // rows cannot exceed done, and is equal to it when the finished points have no gap. With
        // 12 done and the tenth point missing, 9 rows are exported and 3 points are only shown.
        text += rows == done ? QStringLiteral(" Export CSV writes all %1 rows.").arg(rows)
                             : QStringLiteral(" Export CSV writes the %1 rows from the first point up to the first "
                                              "point not done; the other %2 points finished out of order on the "
                                              "study's threads and are shown, but not exported.")
                                   .arg(rows)
                                   .arg(done - rows);
    }
    return text;
}

// Replaces the last study's model quantities at the end of the map box with those of data_, and
// leaves the figures before them alone.
void TStudyForm::OfferModelQuantities() {
    // The chosen item stays chosen where the new study offers it.
    const QVariant chosen = MapQuantityBox->currentData();
    // Removing and adding items can move the selection; with the signal held back the view is not
    // repainted from a half-built list. Start() refreshes it afterwards.
    const QSignalBlocker blocker(MapQuantityBox);
    // Removes from the end and stops at the first item that is a figure, which relies on the model
    // quantities always standing last.
    while (MapQuantityBox->count() > 0 && MapQuantityBox->itemData(MapQuantityBox->count() - 1).toInt() >= FigureCount) {
        MapQuantityBox->removeItem(MapQuantityBox->count() - 1);
    }
    for (const std::size_t k : ShownModelQuantities(data_)) {
        MapQuantityBox->addItem(QuantityName(data_.modelQuantities[k], data_.modelFluid),
                                FigureCount + static_cast<int>(k));
    }
    const int again = MapQuantityBox->findData(chosen);
    // findData() gives -1 when the new study lacks the old choice; the first figure is then
    // chosen.
    MapQuantityBox->setCurrentIndex(again >= 0 ? again : 0);
}

// Records the state being painted, which InputsEdited() compares to decide whether a repaint is
// due.
void TStudyForm::Refresh() {
    shownOutOfDate_ = OutOfDate();
    View->Show(Data(), ViewOptions());
}

// Replaces the interpolated target marks with solved ones. The window's thread checks that there
// is something to solve and builds the request; a refiner thread solves it; a queued call brings
// the crossings back. Whatever turns it away or fails on the way leaves the interpolated marks in
// place.
void TStudyForm::RefineTarget() {
    exactCrossings_.reset();
    // This number goes with the request. Any later change of target or study raises the member,
    // and the two then differ.
    const std::uint64_t generation = ++refineGeneration_;
    // The design solver varies the grid's inputs only.
    if (Running() || !grid_ || data_.varied.size() != 1 || data_.varied[0] >= InputFieldCount) return;
    // The controls are read here, in the window's thread; the refiner gets copies only.
    const StudyViewOptions options = ViewOptions();
    if (!options.target) return;
    // A figure that is no design target keeps its interpolated marks.
    if (!IsDesignTarget(options.targetQuantity)) return;
    const Figure quantity = options.targetQuantity;
    const std::vector<std::pair<double, double>> brackets =
        TargetBrackets(data_, options.targetQuantity, *options.target);
    if (brackets.empty()) return;
    DesignRequest base;
    base.unit = data_.unit;
    base.texts = grid_->PointTexts(0);  // the varied input's text is the design's
    base.vary = static_cast<DesignInput>(data_.varied[0]);
    base.target = quantity;
    base.targetValue = *options.target;
    base.colour = colour_;
    base.style = data_.style;
    base.on = targetRefinementOn;
    // On the grid each bracket lies between two neighbouring points: a
    // short scan finds its crossings. The continuous solution's crossings
    // need not lie within the grid's brackets (the grid differs by a few
    // per cent): one scan of the study's whole range, which costs a few
    // milliseconds, finds every one of them.
    base.scanSteps = 16;
    base.workers = 1;
    std::vector<std::pair<double, double>> ranges = brackets;
    if (base.on == SolveOn::Continuous) {
        // A typed list need not be in order: 60,30,45 gives the range from 30 to 60.
        const auto [low, high] = std::minmax_element(data_.values[0].begin(), data_.values[0].end());
        ranges.assign(1, {*low, *high});
    }
    JoinEndedRefiners();
    // Owned by both the thread and its entry in refiners_, so the flag lives as long as either
    // needs it.
    const auto ended = std::make_shared<std::atomic<bool>>(false);
    const auto refine = [this, base, ranges, generation, ended] {
        // The destructor sets the flag on every way out, the early returns included. Being
        // declared first, it is destroyed last, after the thread's other local values.
        struct MarkEnded {
            std::atomic<bool>& ended;
            ~MarkEnded() { ended = true; }
        } mark{*ended};
        std::vector<double> found;
        for (const auto& [low, high] : ranges) {
            // Checked before each range, so that an outdated refiner does not work through the
            // remaining ones.
            if (refineGeneration_ != generation) return;
            DesignRequest request = base;
            request.from = low;
            request.to = high;
            try {
                for (const DesignSolution& solution : SolveDesignOn(request).solutions) found.push_back(solution.varied);
            } catch (...) {
                return;  // the interpolated marks stay
            }
        }
        // Widgets may be touched only in the window's thread, so the result is posted to its event
        // loop. A call still waiting when the window is destroyed is discarded by Qt.
        QMetaObject::invokeMethod(
            this,
            [this, found, generation] {
                // Compared again because the target can change while this call waits in the queue.
                if (refineGeneration_ != generation) return;
                exactCrossings_ = found;
                Refresh();
                emit TargetRefined();
            },
            Qt::QueuedConnection);
    };
    // No thread (or no memory) to be had: the interpolated marks stay.
    try {
        auto thread = std::make_unique<ThreadGroup>();
        // Only a thread that has started is listed; otherwise the group is dropped here and
        // nothing is left to join.
        if (thread->Start(refine)) refiners_.push_back({std::move(thread), ended});
    } catch (const std::bad_alloc&) {
    }
}

// Passes on the study's own unit and texts, not those in the fields, so the profiles belong to the
// point that was clicked.
void TStudyForm::ShowPoint(std::size_t point) {
    if (!grid_ || point >= data_.points.size() || !showProfiles) return;
    showProfiles(data_.unit, grid_->PointTexts(point));
}

// Writes the rows kept by Poll(), which already end in line ends, under a header for the study's
// unit.
bool TStudyForm::ExportTable(const QString& fileName) const {
    if (data_.points.empty()) return false;
    // Written as vantrel-cli sweep writes its CSV: held against other
    // writers (a sweep writing the same file refuses this export, and the
    // other way round), in whole rows.
    CsvFile file;
    if (!file.Open(QFile::encodeName(fileName).toStdString())) return false;
    std::string text = SweepCsvHeader(data_.unit);
    // The model's columns are named only when the rows carry them.
    if (models_) text += SweepModelHeader(*models_, data_.unit);
    text += CsvLineEnd;
    // As a stopped sweep leaves its CSV: the rows from the first without a gap.
    for (std::size_t k = 0; k < data_.points.size() && data_.points[k].status != StudyStatus::Pending; ++k) {
        text += rows_[k];
    }
    const bool written = file.Write(text) == 0;
    // Close() stands first so that the file is closed after a failed write too; the export
    // succeeds only if both did.
    return file.Close() == 0 && written;
}

// Uses the same options as the view, so target marks and the chosen map quantity appear in the
// file as on the screen.
bool TStudyForm::ExportPicture(const QString& fileName) const {
    return !data_.points.empty() && SaveStudyPicture(fileName, data_, ViewOptions());
}

// The steps shared by the exports: ask for a name, complete its suffix, remember the folder,
// write, and tell of a failure. An empty name means that the user cancelled.
void TStudyForm::Export(const QString& caption, const QString& suffix, const QString& filter,
                        bool (TStudyForm::*write)(const QString&) const) {
    if (data_.points.empty()) return;
    if (exportFolder_.isEmpty()) exportFolder_ = QDir::currentPath();
    QString fileName = askSaveFileName(caption, QDir(exportFolder_).filePath(QStringLiteral("study.") + suffix), filter);
    if (fileName.isEmpty()) return;
    // "study" becomes "study.csv" and "study.v2" becomes "study.v2.csv", while "A.CSV" is kept.
    if (QFileInfo(fileName).suffix().compare(suffix, Qt::CaseInsensitive) != 0) fileName += '.' + suffix;
    // Remembered even if the write then fails, so the next export starts where the user last
    // looked.
    exportFolder_ = QFileInfo(fileName).absolutePath();
    const bool written = (this->*write)(fileName);
    // Called for a failed write too, and before the error box opens.
    if (fileWritten) fileWritten(fileName);
    if (!written) {
        const std::string text = "Cannot write " + QDir::toNativeSeparators(fileName).toStdString();
        showFailure(QString::fromStdString(ErrorBoxText(text)));
    }
}

// Escape alone closes the window, and through closeEvent() also stops a running study.
void TStudyForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TStudyForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) SetInputHints();
    QWidget::changeEvent(event);
}

// No point is waited for here, and the points that have arrived stay in data_.
void TStudyForm::closeEvent(QCloseEvent* event) {
    Stop();
    QWidget::closeEvent(event);
}

}  // namespace vantrel
