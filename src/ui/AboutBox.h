#pragma once
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace vantrel {

// The About box's text: the program, its version, its licence, and the Qt
// it runs on with Qt's licence.
QString AboutText();

// The About box, with a button that opens Qt's own about box.
std::unique_ptr<QMessageBox> CreateAboutBox(QWidget* parent);

}  // namespace vantrel
