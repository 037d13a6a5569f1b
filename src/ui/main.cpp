#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <clocale>

#include "CompletionDialog.h"
#include "Glyphs.h"
#include "MainWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Qt takes the C library's locale from the environment; the report's
    // numbers follow the program's own separator, never the C library's.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setWindowIcon(vantrel::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));

    vantrel::TForm1 form;
    auto* finishForm = new vantrel::TFinishForm(&form);
    form.SetFinishForm(finishForm);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    // Closing the main window, the last one, ends the loop and the program.
    return application.exec();
}
