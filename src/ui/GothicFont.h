#pragma once
#include <QColor>
#include <QFont>

class QWidget;

namespace vantrel {

// The windows' proportional Japanese Gothic face: "ＭＳ Ｐゴシック" where it
// is installed, otherwise the closest face of the same design.
QFont GothicFont(int pixelHeight);

// Gives a widget the Gothic face at a character height and, for labels and
// group box titles, a text colour (QPalette::WindowText).
void SetGothicFont(QWidget* widget, int pixelHeight, const QColor& color);
void SetGothicFont(QWidget* widget, int pixelHeight);

}  // namespace vantrel
