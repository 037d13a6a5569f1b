// Saves pictures of the program's windows for a visual check:
//   vantrel_screenshots DIR
// main-start.png, main-cm.png, completion.png, error-box.png,
// message-box.png, schematic-x3.png and icon.png
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTest>
#include <clocale>
#include <cstdio>

#include "CoaterSchematic.h"
#include "CompletionDialog.h"
#include "Glyphs.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "RadioGroup.h"
#include "run/RunHost.h"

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
    return ok ? 0 : 1;
}
