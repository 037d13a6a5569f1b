// Saves pictures of the program's windows for a visual check:
//   vantrel_screenshots DIR
// main-start.png, main-cm.png, completion.png, error-box.png,
// message-box.png, schematic-x3.png, icon.png, and of the "Graph" window
// plot-empty.png, plot-mm.png, plot-cm-heights.png with its exports
// plot-export.png, plot-export.svg (drawn again as plot-export-svg.png) and
// plot-export.csv, plot-zoomed.png; the report viewer as report-viewer.png;
// the "Study" window as study-curves.png and study-map.png with the exports
// study-curves-export.png and study-map-export.svg.
// The strip under the main window's controls: main-results.png after a
// run, main-refused.png, main-fault.png, main-bad-name.png and
// main-unit-refused.png after the boxes; the Study window's unit switch as
// study-unit-cm.png and study-unit-refused.png, its hint as
// study-empty-hint.png, a stale map as study-stale.png with
// study-stale-export.png, a stopped study as study-stopped.png; the file
// list after exports as main-file-list.png, the viewer on a picture as
// report-viewer-picture.png; the About box as about.png, the user guide as
// guide.png, and the report's printed pages as report-print-N.png (with
// report.pdf); screen.png, the whole screen with the main window and the
// Study window placed beside it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QPushButton>
#include <QSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTextBrowser>
#include <atomic>
#include <chrono>
#include <clocale>
#include <thread>
#include <cstdio>

#include "CoaterSchematic.h"
#include "CompletionDialog.h"
#include "Glyphs.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PlotWindow.h"
#include "RadioGroup.h"
#include "ReportViewer.h"
#include "ReportText.h"
#include "StudyWindow.h"
#include "AboutBox.h"
#include "DirectoryListBox.h"
#include "FileListBox.h"
#include "ReportPrinting.h"
#include "UserGuide.h"
#include "WindowNumberStyle.h"
#include "run/ErrorBoxText.h"

namespace {

bool Save(QWidget& widget, const QDir& folder, const QString& name) {
    QTest::qWait(200);
    const QString path = folder.filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A study text written with "." and "," as typed under the separator in
// force: "0.5,1" is "0,5;1" under a decimal comma.
QString Typed(const char* text) {
    QString typed = QString::fromLatin1(text);
    if (vantrel::WindowNumberStyle().decimalSeparator == ',') {
        typed.replace(QLatin1Char(','), QLatin1Char(';')).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return typed;
}

// Closes the modal box that the next action opens, once it is up.
void CloseModalSoon() {
    QTimer::singleShot(100, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        } else {
            CloseModalSoon();
        }
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    QApplication::setWindowIcon(vantrel::ProgramIcon());

    vantrel::TForm1 form;
    auto* finishForm = new vantrel::TFinishForm(&form);
    form.SetFinishForm(finishForm);
    form.show();
    bool ok = Save(form, folder, QStringLiteral("main-start.png"));

    form.RadioGroup1->SetItemIndex(1);
    ok = Save(form, folder, QStringLiteral("main-cm.png")) && ok;

    finishForm->show();
    ok = Save(*finishForm, folder, QStringLiteral("completion.png")) && ok;
    finishForm->hide();

    auto box = vantrel::CreateErrorBox(
        &form, QString::fromStdString(vantrel::ErrorBoxText("'abc' は浮動小数点数ではありません")));
    box->show();
    ok = Save(*box, folder, QStringLiteral("error-box.png")) && ok;
    box->hide();

    auto message = vantrel::CreateProgramMessageBox(&form, QStringLiteral("Input data is not proper, try again!"));
    message->show();
    ok = Save(*message, folder, QStringLiteral("message-box.png")) && ok;

    // The schematic alone at three times the size: it must stay sharp.
    vantrel::CoaterSchematic large(3.0, nullptr);
    large.resize(3 * vantrel::CoaterSchematic::PictureWidth, 3 * vantrel::CoaterSchematic::PictureHeight);
    ok = Save(large, folder, QStringLiteral("schematic-x3.png")) && ok;

    QPixmap icon = vantrel::ProgramIcon().pixmap(32, 32);
    ok = icon.save(folder.filePath(QStringLiteral("icon.png"))) && ok;
    message->hide();

    // The "Graph" window before any run, then after a run in each unit.
    form.BitBtn2->click();
    vantrel::TPlotForm* plot = form.PlotForm();
    ok = Save(*plot, folder, QStringLiteral("plot-empty.png")) && ok;

    // Reports go to a scratch folder; the dialog closes itself.
    QTemporaryDir scratch;
    form.Edit17->setText(scratch.filePath(QStringLiteral("result.txt")));
    auto run = [&] {
        QTimer::singleShot(100, finishForm, &QDialog::accept);
        form.BitBtn1->click();
    };
    form.RadioGroup1->SetItemIndex(0);
    run();
    ok = Save(*plot, folder, QStringLiteral("plot-mm.png")) && ok;

    form.RadioGroup1->SetItemIndex(1);
    run();
    plot->GapFractionCheckBox->setChecked(false);
    plot->NodeSlider->setValue(plot->NodeSlider->maximum() * 9 / 10);
    ok = Save(*plot, folder, QStringLiteral("plot-cm-heights.png")) && ok;
    for (const char* name : {"plot-export.png", "plot-export.svg"}) {
        ok = plot->ExportPicture(folder.filePath(QString::fromLatin1(name))) && ok;
    }
    ok = plot->ExportTable(folder.filePath(QStringLiteral("plot-export.csv"))) && ok;

    // Zoomed near the exit.
    plot->ShowPositions({0.44, 0.5});
    ok = Save(*plot, folder, QStringLiteral("plot-zoomed.png")) && ok;
    plot->Fit();

    // The report just written, in the viewer.
    form.ViewReport(scratch.filePath(QStringLiteral("result.txt")));
    ok = Save(*form.ReportForm(), folder, QStringLiteral("report-viewer.png")) && ok;
    form.ReportForm()->close();

    // A study over the blade angle, with a target, then a map over the
    // angle and the speed.
    form.RadioGroup1->SetItemIndex(0);
    form.BitBtn3->click();
    vantrel::TStudyForm* study = form.StudyForm();
    auto runStudy = [&] {
        if (!study->Start()) return false;
        while (study->Running()) QTest::qWait(50);
        return true;
    };
    study->InputEdits[3]->setText(Typed("10:80:2"));
    study->TargetEdit->setText(Typed("0.0105"));
    ok = runStudy() && Save(*study, folder, QStringLiteral("study-curves.png")) && ok;
    ok = study->ExportPicture(folder.filePath(QStringLiteral("study-curves-export.png"))) && ok;
    study->InputEdits[3]->setText(Typed("10:80:5"));
    study->InputEdits[0]->setText(Typed("0.5,1,2,3,5,8"));
    study->MapQuantityBox->setCurrentIndex(3);
    study->TargetEdit->clear();
    ok = runStudy() && Save(*study, folder, QStringLiteral("study-map.png")) && ok;
    ok = study->ExportPicture(folder.filePath(QStringLiteral("study-map-export.svg"))) && ok;

    // A map whose inputs have changed since it ran, and its export.
    study->InputEdits[4]->setText(Typed("1500"));
    ok = Save(*study, folder, QStringLiteral("study-stale.png")) && ok;
    ok = study->ExportPicture(folder.filePath(QStringLiteral("study-stale-export.png"))) && ok;

    // The unit switch over a list and a range, then one it refuses.
    study->InputEdits[0]->setText(Typed("0.5;1;2"));
    study->InputEdits[4]->setText(Typed("1000:3000:250"));
    study->UnitBox->setCurrentIndex(1);
    ok = Save(*study, folder, QStringLiteral("study-unit-cm.png")) && ok;
    study->InputEdits[2]->setText(Typed("0.01,thin"));
    study->UnitBox->setCurrentIndex(0);
    ok = Save(*study, folder, QStringLiteral("study-unit-refused.png")) && ok;
    study->UnitBox->setCurrentIndex(0);

    // A long study stopped part-way: the status says which rows export.
    study->TakeInputs(vantrel::UnitMode::Millimetre, form.CurrentRequest().texts);
    study->InputEdits[3]->setText(Typed("5:85:0.01"));
    // Points past the first 300 wait until Stop has been pressed, so that
    // the study is stopped part-way however fast the machine is.
    std::atomic<int> arrived{0};
    std::atomic<bool> released{false};
    study->pointReady = [&](std::uint64_t) {
        if (++arrived <= 300) return;
        while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    if (study->Start()) {
        while (study->Progress->value() < 300 && study->Running()) QTest::qWait(20);
        study->Stop();
        released = true;
        while (study->Running()) QTest::qWait(50);
    }
    study->pointReady = nullptr;
    ok = Save(*study, folder, QStringLiteral("study-stopped.png")) && ok;
    study->close();

    // The Study window's first look, with the hint for the separator in force.
    {
        vantrel::TStudyForm fresh;
        fresh.resize(study->size());
        fresh.show();
        ok = Save(fresh, folder, QStringLiteral("study-empty-hint.png")) && ok;
    }

    // The strip under the main window's controls.
    form.RadioGroup1->SetItemIndex(0);
    form.Edit17->setText(scratch.filePath(QStringLiteral("result.txt")));
    run();
    ok = Save(form, folder, QStringLiteral("main-results.png")) && ok;
    const QString angle = form.Edit6->text();
    form.Edit6->setText(QStringLiteral("95"));
    CloseModalSoon();
    form.BitBtn1->click();
    ok = Save(form, folder, QStringLiteral("main-refused.png")) && ok;
    form.Edit6->setText(angle);
    const QString gap = form.Edit2->text();
    form.Edit2->setText(QStringLiteral("0"));
    CloseModalSoon();
    form.BitBtn1->click();
    ok = Save(form, folder, QStringLiteral("main-fault.png")) && ok;
    form.Edit2->setText(gap);
    form.Edit17->setText(scratch.filePath(QStringLiteral("no-such-folder/result.txt")));
    CloseModalSoon();
    form.BitBtn1->click();
    ok = Save(form, folder, QStringLiteral("main-bad-name.png")) && ok;
    const QString thickness = form.Edit3->text();
    form.Edit3->setText(QStringLiteral("abc"));
    CloseModalSoon();
    form.RadioGroup1->SetItemIndex(1);
    ok = Save(form, folder, QStringLiteral("main-unit-refused.png")) && ok;
    form.Edit3->setText(thickness);

    // The file list of the scratch folder right after two exports.
    form.DirectoryListBox1->OpenFolder(scratch.path());
    form.Edit17->setText(QStringLiteral("result.txt"));
    run();
    const QStringList exportNames{QStringLiteral("profiles.png"), QStringLiteral("nodes.csv")};
    int nextExport = 0;
    plot->askSaveFileName = [&](const QString&, const QString&, const QString&) {
        return scratch.filePath(exportNames[nextExport++]);
    };
    plot->ExportPngButton->click();
    plot->ExportCsvButton->click();
    ok = Save(form, folder, QStringLiteral("main-file-list.png")) && ok;

    // A picture opened from the file list: no report.
    form.ViewReport(QStringLiteral("profiles.png"));
    ok = Save(*form.ReportForm(), folder, QStringLiteral("report-viewer-picture.png")) && ok;

    // The report printed: its pages as pictures, and the PDF.
    form.ViewReport(QStringLiteral("result.txt"));
    vantrel::TReportForm* viewer = form.ReportForm();
    ok = viewer->ExportPdf(folder.filePath(QStringLiteral("report.pdf"))) && ok;
    {
        QFile report(scratch.filePath(QStringLiteral("result.txt")));
        report.open(QIODevice::ReadOnly);
        const std::vector<QImage> pages = vantrel::ReportPageImages(
            QStringLiteral("result.txt"), vantrel::DecodeReportText(report.readAll()),
            viewer->profilesOf(scratch.filePath(QStringLiteral("result.txt"))));
        for (std::size_t k = 0; k < pages.size(); ++k) {
            if (k > 0 && k + 1 < pages.size()) continue;  // the first text page and the profiles
            const QString name = QStringLiteral("report-print-%1.png").arg(k + 1);
            ok = pages[k].save(folder.filePath(name)) && ok;
            std::printf("%s\n", qPrintable(folder.filePath(name)));
        }
    }
    ok = Save(*viewer, folder, QStringLiteral("report-viewer-print.png")) && ok;
    viewer->close();

    // The About box and the user guide.
    auto about = vantrel::CreateAboutBox(&form);
    about->show();
    ok = Save(*about, folder, QStringLiteral("about.png")) && ok;
    about->hide();
    form.HelpButton->click();
    ok = Save(*form.GuideForm(), folder, QStringLiteral("guide.png")) && ok;
    form.GuideForm()->close();

    // The whole screen: the main window centred, the Study window beside.
    plot->close();
    {
        QRect frame = form.frameGeometry();
        frame.moveCenter(form.screen()->availableGeometry().center());
        form.move(frame.topLeft());
    }
    vantrel::TForm1 placed;
    placed.SetFinishForm(new vantrel::TFinishForm(&placed));
    {
        QRect frame = placed.frameGeometry();
        frame.moveCenter(placed.screen()->availableGeometry().center());
        placed.move(frame.topLeft());
    }
    form.hide();
    placed.show();
    QTest::qWait(200);
    placed.BitBtn3->click();
    QTest::qWait(400);
    {
        const QString path = folder.filePath(QStringLiteral("screen.png"));
        ok = placed.screen()->grabWindow(0).save(path) && ok;
        std::printf("%s\n", qPrintable(path));
    }

    // The SVG drawn again by Qt's own renderer, to look at beside the PNG.
    QSvgRenderer svg(folder.filePath(QStringLiteral("plot-export.svg")));
    QImage drawn(svg.defaultSize(), QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    ok = svg.isValid() && drawn.save(folder.filePath(QStringLiteral("plot-export-svg.png"))) && ok;
    return ok ? 0 : 1;
}
