#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace vantrel {

namespace {

std::unique_ptr<QMessageBox> CreateBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    auto box = std::make_unique<QMessageBox>(icon, ProgramTitle(), text, QMessageBox::NoButton, parent);
    // The button's text is fixed, whatever translation Qt would give it.
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

}  // namespace

QString ProgramTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

std::unique_ptr<QMessageBox> CreateProgramMessageBox(QWidget* parent, const QString& text) {
    return CreateBox(parent, QMessageBox::NoIcon, text);
}

std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* parent, const QString& text) {
    return CreateBox(parent, QMessageBox::Critical, text);
}

}  // namespace vantrel
