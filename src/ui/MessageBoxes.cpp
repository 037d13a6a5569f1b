/*
 * Builds the program's message boxes and returns them unshown, for the caller to run. Both kinds
 * come from one helper and differ only in their icon. A box belongs to the returned pointer
 * although it may have a parent, so it must be destroyed before that parent.
 */
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vantrel {

namespace {

// The boxes open centred on the screen, wherever the main window stands.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The base class goes first because it settles the box's size. The frame, title bar included,
    // is centred in the part of the screen that taskbars leave free.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

std::unique_ptr<QMessageBox> CreateBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    auto box = std::make_unique<ScreenCentredBox>(icon, ProgramTitle(), text, QMessageBox::NoButton, parent);
    // The button's text is fixed, whatever translation Qt would give it.
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    // Escape counts as pressing "OK".
    box->setEscapeButton(ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

}  // namespace

QString ProgramTitle() {
    // Only the last extension is cut: "tool.v2.exe" gives "tool.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

std::unique_ptr<QMessageBox> CreateProgramMessageBox(QWidget* parent, const QString& text) {
    return CreateBox(parent, QMessageBox::NoIcon, text);
}

std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* parent, const QString& text) {
    return CreateBox(parent, QMessageBox::Critical, text);
}

}  // namespace vantrel
