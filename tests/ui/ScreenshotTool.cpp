// Saves pictures of the program's windows for a visual check:
//   vantrel_screenshots DIR
// main-start.png, main-cm.png, completion.png, error-box.png,
// message-box.png, schematic-x3.png, icon.png, and of the "Graph" window
// plot-empty.png, plot-mm.png, plot-cm-heights.png with its exports
// plot-export.png, plot-export.svg (drawn again as plot-export-svg.png) and
// plot-export.csv, plot-zoomed.png; the report viewer as report-viewer.png;
// the "Study" window as study-curves.png and study-map.png with the exports
// study-curves-export.png and study-map-export.svg
#include <QApplication>
#include <QDir>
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
#include <clocale>
#include <cstdio>

#include "CoaterSchematic.h"
#include "CompletionDialog.h"
#include "Glyphs.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PlotWindow.h"
#include "RadioGroup.h"
#include "ReportViewer.h"
#include "StudyWindow.h"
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
    study->InputEdits[3]->setText(QStringLiteral("10:80:2"));
    study->TargetEdit->setText(QStringLiteral("0.0105"));
    ok = runStudy() && Save(*study, folder, QStringLiteral("study-curves.png")) && ok;
    ok = study->ExportPicture(folder.filePath(QStringLiteral("study-curves-export.png"))) && ok;
    study->InputEdits[3]->setText(QStringLiteral("10:80:5"));
    study->InputEdits[0]->setText(QStringLiteral("0.5,1,2,3,5,8"));
    study->MapQuantityBox->setCurrentIndex(3);
    study->TargetEdit->clear();
    ok = runStudy() && Save(*study, folder, QStringLiteral("study-map.png")) && ok;
    ok = study->ExportPicture(folder.filePath(QStringLiteral("study-map-export.svg"))) && ok;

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
