#pragma once
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace vantrel {

// The program's title: the executable's name without folder and extension.
QString ProgramTitle();

// The program's own message box: the title as caption, no icon, the text
// and an "OK" button.
std::unique_ptr<QMessageBox> CreateProgramMessageBox(QWidget* parent, const QString& text);

// The error box: the same caption with an error icon. The text is shown as
// given; ErrorBoxText adds the full stop beforehand.
std::unique_ptr<QMessageBox> CreateErrorBox(QWidget* parent, const QString& text);

}  // namespace vantrel
