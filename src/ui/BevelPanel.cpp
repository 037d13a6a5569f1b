/*
 * Paints a panel's frame as up to two nested one-pixel bevels in the palette's light and dark
 * colours. The outer bevel follows the widget's edge and the inner one moves in by a pixel only
 * when the outer is present, which matches the 0, 1 or 2 that BorderWidth reports.
 */
#include "BevelPanel.h"

#include <QPainter>

namespace vantrel {

namespace {

// A raised bevel is lit on its top and left edges, a lowered one on its
// bottom and right edges.
void DrawBevel(QPainter& painter, QRect box, BevelPanel::Bevel bevel, const QPalette& palette) {
    if (bevel == BevelPanel::Bevel::None) return;
    const bool raised = bevel == BevelPanel::Bevel::Raised;
    const QColor lit = palette.color(QPalette::Light);
    const QColor shade = palette.color(QPalette::Dark);
    painter.setPen(raised ? lit : shade);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(raised ? shade : lit);
    // Drawn after the top and left edges, so these lines take the two corner pixels that both
    // pairs share.
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner) {
    setAutoFillBackground(true);
}

int BevelPanel::BorderWidth() const {
    return (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect box = rect();
    DrawBevel(painter, box, outer_, palette());
    if (outer_ != Bevel::None) box.adjust(1, 1, -1, -1);
    DrawBevel(painter, box, inner_, palette());
}

}  // namespace vantrel
