/*
 * Scales layout pixels by one factor, with Rect and Size passing each number through operator().
 */
#include "LayoutScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vantrel {

LayoutScale LayoutScale::OfScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return LayoutScale(1.0);
    return LayoutScale(screen->logicalDotsPerInch() / 96.0);
}

int LayoutScale::operator()(int pixels) const {
    return static_cast<int>(std::lround(pixels * factor_));
}

QRect LayoutScale::Rect(int left, int top, int width, int height) const {
    // Width is rounded apart from left: at 1.5, left 1 and width 1 both become 2, ending at 4, not
    // 3.
    return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

QSize LayoutScale::Size(int width, int height) const {
    return QSize((*this)(width), (*this)(height));
}

}  // namespace vantrel
