/*
 * Sizes a window and puts it next to another on the same screen. The size is settled first, in
 * terms of the area inside the frame, because the position depends on the framed width and height.
 * QRect::right() and bottom() are the last pixel inside, hence the + 1 where an edge is needed.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vantrel {

void PlaceBeside(QWidget& window, const QWidget& anchor, QSize wanted) {
    const QScreen* screen = anchor.screen() ? anchor.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        // Without a screen there is no area to place against, so only the size is set.
        window.resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect outer = anchor.frameGeometry();
    const QRect inner = anchor.geometry();
    const QMargins frame = anchor.isVisible() ? QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                                         outer.right() - inner.right(), outer.bottom() - inner.bottom())
                                              : QMargins();
    const QSize room = area.size().shrunkBy(frame);
    // The last boundedTo lets the screen's room win over the layout's minimum.
    QSize size = wanted.boundedTo(room).expandedTo(window.minimumSizeHint()).boundedTo(room);
    // Where the wanted width fits beside on neither side, a window narrowed
    // to the wider side's room, if its layout allows that, hides nothing
    // of the anchor. One that cannot fit beside at all keeps its size.
    const int besideRight = area.right() - outer.right() - frame.left() - frame.right();
    const int besideLeft = outer.left() - area.left() - frame.left() - frame.right();
    const int beside = std::max(besideRight, besideLeft);
    // With no frame, a screen spanning 0 to 1919 and an anchor from 400 to 1499, 420 pixels are
    // free on the right and 400 on the left: a wanted 820 becomes 420 if the minimum allows.
    if (size.width() > beside && beside >= window.minimumSizeHint().width()) size.setWidth(beside);
    window.resize(size);

    const QSize framed = size.grownBy(frame);
    int left = 0;
    if (outer.right() + 1 + framed.width() <= area.right() + 1) {
        left = outer.right() + 1;
    } else if (outer.left() - framed.width() >= area.left()) {
        left = outer.left() - framed.width();
    } else if (area.right() - outer.right() >= outer.left() - area.left()) {
        left = area.right() + 1 - framed.width();
    } else {
        left = area.left();
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - framed.width()));
    const int top = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - framed.height()));
    window.move(left, top);
}

}  // namespace vantrel
