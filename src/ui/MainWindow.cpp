#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <array>
#include <exception>

#include "AboutBox.h"
#include "BevelPanel.h"
#include "CompletionDialog.h"
#include "DirectoryListBox.h"
#include "DriveComboBox.h"
#include "FileListBox.h"
#include "LayoutScale.h"
#include "MessageBoxes.h"
#include "PlotWindow.h"
#include "ProgramRun.h"
#include "ReportViewer.h"
#include "StudyWindow.h"
#include "RadioGroup.h"
#include "WindowNumberStyle.h"
#include "WindowPlacement.h"
#include "UserGuide.h"
#include "RunOutcomeReason.h"
#include "RunResultsText.h"
#include "UnitConversion.h"
#include "model/FloatFault.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/DisplayUnits.h"
#include "run/CalculationRun.h"
#include "run/ErrorBoxText.h"
#include "run/SolveConditions.h"

namespace vantrel {

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The default texts of the fields are written with the user's separator.
    TakeNumberStyleFromSystem();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vantrel Analysis"));
    CreateControls();
    resize(LayoutScale::OfScreen().Size(613, 374 + OutcomeStripHeight));
    LinkFolderBrowser();
    connect(RadioGroup1, &RadioGroup::Click, this, &TForm1::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // The buttons beside the schematic are no tab stops, like the window's
    // other buttons; the keyboard reaches them with Alt and their letter.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this), &QShortcut::activated, BitBtn2,
            &QPushButton::click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(HelpButton, &QPushButton::clicked, this, &TForm1::HelpButtonClick);
    connect(AboutButton, &QPushButton::clicked, this, &TForm1::AboutButtonClick);
    // F1 from any of the program's windows.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &TForm1::HelpButtonClick);
    connect(CopyResultsButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(copyText_); });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this), &QShortcut::activated, BitBtn3,
            &QPushButton::click);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::LinkFolderBrowser() {
    connect(DriveComboBox1, &DriveComboBox::DriveChosen, DirectoryListBox1, &DirectoryListBox::OpenFolder);
    connect(DirectoryListBox1, &DirectoryListBox::DirectoryChanged, this, [this](const QString& directory) {
        DriveComboBox1->ShowDriveOf(directory);
        FileListBox1->SetDirectory(directory);
    });
    // Reading a report changes nothing else: the file name to write stays
    // what Edit17 holds.
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ViewReport(item->text()); });
    auto* view = new QAction(QStringLiteral("View report"), FileListBox1);
    view->setObjectName(QStringLiteral("ViewReportAction"));
    connect(view, &QAction::triggered, this, [this] {
        if (QListWidgetItem* item = FileListBox1->currentItem()) ViewReport(item->text());
    });
    FileListBox1->addAction(view);
    FileListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(DirectoryListBox1, &DirectoryListBox::Failed, this,
            [this](const QString& message) { ReportError(message.toStdString()); });
    DriveComboBox1->ShowDriveOf(DirectoryListBox1->Directory());
}

void TForm1::FormCreate() {
    RadioGroup1->SetItemIndex(0);
    ProgramRunState().Unit = UnitMode::Millimetre;
    SetInputToolTips(UnitMode::Millimetre);
}

void TForm1::RadioGroup1Click() {
    const bool centimetres = RadioGroup1->ItemIndex() == 1;
    // The same factor as the run's millimetre input: the extended value
    // nearest to 0.1, not a division by 10. Every field converts or none
    // does: a switch that stopped half-way would leave the fixed minimum gap
    // read in the wrong unit by every later run, with no way to correct it.
    ClearOutcome();
    std::array<QString, 4> converted;
    InputField failed = InputField::BeadWidth;
    if (const std::optional<std::string> failure =
            ConvertLengthFields(centimetres ? MillimetreToCentimetre : CentimetreToMillimetre, converted, failed)) {
        RestoreUnitSelection(centimetres ? 0 : 1);
        ReportError(*failure);
        ConvertedText refused;
        refused.failure = *failure;
        refused.failedPart = InputEdit(failed)->text().toStdString();
        ShowReason(ReasonForUnitSwitch(failed, refused, ProgramRunState().Unit));
        return;
    }
    if (centimetres) {
        Label4->setText(QStringLiteral("Bead Width L (cm)"));
        Label5->setText(QStringLiteral("Minimum Gap H0 (cm)"));
        Label7->setText(QStringLiteral("Blade Thickness ht (cm) "));
        Label6->setText(QStringLiteral("Surface Speed Uf (cm/s) "));
    } else {
        Label4->setText(QStringLiteral("Bead Width L (mm)"));
        Label5->setText(QStringLiteral("Minimum Gap H0 (mm)"));
        Label7->setText(QStringLiteral("Blade Thickness ht (mm) "));
        Label6->setText(QStringLiteral("Surface Speed Uf (mm/s) "));
    }
    for (QLabel* label : {Label4, Label5, Label6, Label7}) label->adjustSize();
    const std::array<QLineEdit*, 4> fields{Edit1, Edit2, Edit3, Edit4};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setText(converted[i]);
    ProgramRunState().Unit = centimetres ? UnitMode::Centimetre : UnitMode::Millimetre;
    SetInputToolTips(ProgramRunState().Unit);
}

void TForm1::RestoreUnitSelection(int item) {
    const bool focusInGroup = RadioGroup1->isAncestorOf(QApplication::focusWidget());
    {
        // Back to where it was, without another switch.
        const QSignalBlocker quiet(RadioGroup1);
        RadioGroup1->SetItemIndex(item);
    }
    // An arrow key moves the focus after its click: put it back afterwards
    // on the item that stays selected.
    if (focusInGroup) {
        QTimer::singleShot(0, RadioGroup1, [group = RadioGroup1, item] {
            if (group->isAncestorOf(QApplication::focusWidget())) group->Item(item)->setFocus();
        });
    }
}

std::optional<std::string> TForm1::ConvertLengthFields(long double factor, std::array<QString, 4>& converted,
                                                       InputField& failed) const {
    const NumberStyle style = WindowNumberStyle();
    const std::array<InputField, 4> fields{InputField::BeadWidth, InputField::MinimumGap, InputField::BladeThickness,
                                           InputField::SurfaceSpeed};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ConvertedText text = ConvertNumberText(InputEdit(fields[i])->text().toStdString(), factor, style);
        if (!text.Converted()) {
            failed = fields[i];
            return text.failure;
        }
        converted[i] = QString::fromStdString(text.text);
    }
    return std::nullopt;
}

QLineEdit* TForm1::InputEdit(InputField field) const {
    switch (field) {
        case InputField::BeadWidth: return Edit1;
        case InputField::MinimumGap: return Edit2;
        case InputField::BladeThickness: return Edit3;
        case InputField::BladeAngle: return Edit6;
        case InputField::SurfaceSpeed: return Edit4;
        case InputField::Viscosity: return Edit5;
    }
    return nullptr;
}

RunRequest TForm1::CurrentRequest() const {
    RunRequest request;
    // Item 0 is "  mm"; any other selection is centimetres.
    request.unit = RadioGroup1->ItemIndex() == 0 ? UnitMode::Millimetre : UnitMode::Centimetre;
    for (int field = 0; field < InputFieldCount; ++field) {
        request.texts[field] = InputEdit(static_cast<InputField>(field))->text().toStdString();
    }
    // The name as typed, resolved in the folder the folder list shows (the
    // process's current directory as well); an empty name stays empty.
    const QString name = Edit17->text();
    const std::string typed = name.toStdString();
    const QString path = name.isEmpty() ? QString() : QDir(DirectoryListBox1->Directory()).filePath(name);
    request.report = ReportTarget{QFile::encodeName(path).toStdString(), ReportNameFits(typed)};
    request.style = WindowNumberStyle();
    return request;
}

void TForm1::BitBtn1Click() {
    try {
        ClearOutcome();
        const RunRequest request = CurrentRequest();
        const RunOutcome outcome =
            RunCalculation(ProgramRunState(), request, ProgramRunContext(), [this](const std::string& message) {
                ShowProgramMessage(QString::fromStdString(message));
            });
        if (outcome.status == RunStatus::Failed) {
            // The error box comes outside the run, as the error ends it.
            ReportError(outcome.errorMessage);
        }
        // Each box as it was; the reason after it, in the window.
        const OutcomeReason reason = ReasonForRun(outcome, request);
        if (!outcome.CompletionDue()) {
            ShowReason(reason);
            return;
        }
        ShowFinishForm();
        FileListBox1->ReadFileNames();
        lastCompletedRun_.emplace(ProgramRunState(), request.style);
        lastCompletedReport_ = QFileInfo(QFile::decodeName(QByteArray::fromStdString(request.report.path)))
                                   .canonicalFilePath();
        lastCompletedReportTime_ = QFileInfo(lastCompletedReport_).lastModified();
        QStringList results;
        for (const std::string& line : RunResultLines(ProgramRunState(), request.style)) {
            results.append(QString::fromStdString(line));
        }
        ShowResults(results);
        if (!reason.text.empty()) ShowReason(reason);
        if (plotForm_) plotForm_->ShowRun(*lastCompletedRun_);
    } catch (const std::exception& error) {
        // Nothing may leave an event handler through Qt's event loop; an
        // error the run did not show itself ends the handler here.
        ReportError(error.what());
    }
}

void TForm1::BitBtn4Click() { close(); }

void TForm1::BitBtn2Click() {
    if (!plotForm_) {
        plotForm_ = std::make_unique<TPlotForm>();
        // Closing the main window alone ends the program.
        plotForm_->setAttribute(Qt::WA_QuitOnClose, false);
        plotForm_->fileWritten = [this](const QString&) { FileListBox1->ReadFileNames(); };
        if (lastCompletedRun_) plotForm_->ShowRun(*lastCompletedRun_);
        // Beside this window where there is room, and never larger than the
        // screen: at a large scale factor the preferred size does not fit.
        PlaceBeside(*plotForm_, *this, TPlotForm::PreferredSize());
    }
    plotForm_->show();
    plotForm_->raise();
    plotForm_->activateWindow();
}

void TForm1::BitBtn3Click() {
    if (!studyForm_) {
        studyForm_ = std::make_unique<TStudyForm>();
        studyForm_->setAttribute(Qt::WA_QuitOnClose, false);
        studyForm_->fileWritten = [this](const QString&) { FileListBox1->ReadFileNames(); };
        studyForm_->takeInputsFromMainWindow = [this] {
            const RunRequest request = CurrentRequest();
            studyForm_->TakeInputs(request.unit, request.texts);
        };
        studyForm_->takeInputsFromMainWindow();
        studyForm_->showProfiles = [this](UnitMode unit, const InputTexts& texts) { ShowStudyPoint(unit, texts); };
        PlaceBeside(*studyForm_, *this, TStudyForm::PreferredSize());
    }
    studyForm_->show();
    studyForm_->raise();
    studyForm_->activateWindow();
}

void TForm1::HelpButtonClick() {
    if (!guideForm_) {
        guideForm_ = std::make_unique<TGuideForm>();
        guideForm_->setAttribute(Qt::WA_QuitOnClose, false);
        PlaceBeside(*guideForm_, *this, TGuideForm::PreferredSize());
    }
    guideForm_->show();
    guideForm_->raise();
    guideForm_->activateWindow();
}

void TForm1::ShowAboutBox() { CreateAboutBox(this)->exec(); }

void TForm1::ShowStudyPoint(UnitMode unit, const InputTexts& texts) {
    try {
        const auto state = std::make_unique<RunState>();  // about 800 KB: not for the stack
        const NumberStyle style = WindowNumberStyle();
        const ConditionsOutcome outcome = SolveConditions(*state, unit, texts, style, ProgramRunContext());
        if (outcome.status == ConditionsStatus::InputRefused) {
            ShowProgramMessage(QString::fromStdString(outcome.message));
            return;
        }
        if (outcome.status == ConditionsStatus::Failed) {
            ReportError(outcome.message);
            return;
        }
        BitBtn2Click();
        plotForm_->ShowRun(ProfileSnapshot(*state, style));
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
}

void TForm1::ViewReport(const QString& fileName) {
    if (!reportForm_) {
        reportForm_ = std::make_unique<TReportForm>();
        reportForm_->setAttribute(Qt::WA_QuitOnClose, false);
        reportForm_->fileWritten = [this](const QString&) { FileListBox1->ReadFileNames(); };
        reportForm_->profilesOf = [this](const QString& path) -> std::optional<ProfileSnapshot> {
            const QFileInfo report(path);
            if (!lastCompletedRun_ || report.canonicalFilePath() != lastCompletedReport_ ||
                report.lastModified() != lastCompletedReportTime_) {
                return std::nullopt;
            }
            return lastCompletedRun_;
        };
        PlaceBeside(*reportForm_, *this, TReportForm::PreferredSize());
    }
    reportForm_->ShowFile(QDir(FileListBox1->Directory()).filePath(fileName));
    reportForm_->show();
    reportForm_->raise();
    reportForm_->activateWindow();
}

void TForm1::FormClose(QCloseEvent* event) {
    // Closing is always allowed, and closing the main window ends the
    // program: nothing is asked and nothing is saved.
    if (plotForm_) plotForm_->close();
    if (reportForm_) reportForm_->close();
    if (studyForm_) studyForm_->close();
    if (guideForm_) guideForm_->close();
    event->accept();
}

void TForm1::closeEvent(QCloseEvent* event) { FormClose(event); }

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int strip = LayoutScale::OfScreen()(OutcomeStripHeight);
    Panel1->setGeometry(0, 0, width(), std::max(0, height() - strip));
    OutcomePanel->setGeometry(0, std::max(0, height() - strip), width(), strip);
}

void TForm1::ShowReason(const OutcomeReason& reason) {
    if (reason.text.empty()) return;
    const QString text = QString::fromStdString(reason.text);
    QPalette red = OutcomeLabel->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    OutcomeLabel->setPalette(red);
    // The results stay above the reason of a later phase's failure.
    OutcomeLabel->setText(OutcomeLabel->text().isEmpty() ? text : OutcomeLabel->text() + QLatin1Char('\n') + text);
    copyText_ = copyText_.isEmpty() ? text : copyText_ + QLatin1Char('\n') + text;
    if (reason.field) MarkField(InputEdit(*reason.field), text);
    if (reason.saveName) MarkField(Edit17, text);
}

void TForm1::ShowResults(const QStringList& lines) {
    OutcomeLabel->setPalette(QPalette());
    // The figures and the line of differences from the continuous
    // solution fit the strip; the sentence on their cause is the tool tip.
    constexpr int Shown = 3;
    OutcomeLabel->setText(lines.mid(0, Shown).join(QLatin1Char('\n')));
    OutcomeLabel->setToolTip(lines.mid(Shown).join(QLatin1Char('\n')));
    copyText_ = lines.join(QLatin1Char('\n'));
    CopyResultsButton->setEnabled(true);
}

void TForm1::MarkField(QLineEdit* field, const QString& reason) {
    QPalette marked = field->palette();
    marked.setColor(QPalette::Base, QColor(255, 215, 215));
    field->setPalette(marked);
    field->setToolTip(field->toolTip().isEmpty() ? reason : reason + QLatin1Char('\n') + field->toolTip());
    markedFields_.push_back(field);
}

void TForm1::ClearOutcome() {
    for (QLineEdit* field : markedFields_) {
        QPalette plain = field->palette();
        plain.setColor(QPalette::Base, QApplication::palette(field).color(QPalette::Base));
        field->setPalette(plain);
    }
    markedFields_.clear();
    SetInputToolTips(ProgramRunState().Unit);
    Edit17->setToolTip(QString());
    OutcomeLabel->setPalette(QPalette());
    OutcomeLabel->clear();
    OutcomeLabel->setToolTip(QString());
    copyText_.clear();
    CopyResultsButton->setEnabled(false);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) TakeNumberStyleFromSystem();
    QWidget::changeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter from a field, a list or the unit presses the default button;
        // a focused button takes it for itself.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : BitBtn1)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::ReportError(const std::string& message) {
    ShowErrorBox(QString::fromStdString(ErrorBoxText(message)));
}

void TForm1::ShowProgramMessage(const QString& text) { CreateProgramMessageBox(this, text)->exec(); }

void TForm1::ShowErrorBox(const QString& text) { CreateErrorBox(this, text)->exec(); }

void TForm1::ShowFinishForm() {
    if (finishForm_) finishForm_->exec();
}

}  // namespace vantrel
