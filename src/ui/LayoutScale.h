#pragma once
#include <QRect>

namespace vantrel {

// The windows are laid out in pixels of a 96 pixels-per-inch screen; on a
// screen with another logical resolution every position, size and font
// height grows or shrinks with it.
class LayoutScale {
public:
    // The scale of the primary screen.
    static LayoutScale OfScreen();
    explicit LayoutScale(double factor) : factor_(factor) {}

    double Factor() const { return factor_; }
    int operator()(int pixels) const;
    QRect Rect(int left, int top, int width, int height) const;
    QSize Size(int width, int height) const;

private:
    double factor_ = 1.0;
};

}  // namespace vantrel
