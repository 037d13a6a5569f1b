#pragma once
#include <QSize>

class QWidget;

namespace vantrel {

// Sizes `window` to `wanted`, or to as much of it as the available area of
// the screen that shows `anchor` holds (never below what its layout needs),
// and places it beside `anchor`: to the right where it fits, else to the
// left; where it fits on neither side, narrowed to the wider side's room
// when its layout allows, else over the side with more room; always
// wholly on that screen.
// The frame is taken to be as thick as the anchor's.
void PlaceBeside(QWidget& window, const QWidget& anchor, QSize wanted);

}  // namespace vantrel
