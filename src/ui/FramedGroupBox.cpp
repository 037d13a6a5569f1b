/*
 * Paints the group box itself, without the style: paintEvent takes both rectangles from the
 * current title, font and size, so nothing is cached.
 */
#include "FramedGroupBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace vantrel {

namespace {

constexpr int TitleIndent = 8;
constexpr int TitlePadding = 2;

}  // namespace

FramedGroupBox::FramedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect FramedGroupBox::FrameRect() const {
    // A font 15 pixels high gives 7, half the title's height; without a title the frame starts at
    // the top.
    const int top = title().isEmpty() ? 0 : QFontMetrics(font()).height() / 2;
    return QRect(0, top, width(), height() - top);
}

QRect FramedGroupBox::TitleRect() const {
    if (title().isEmpty()) return QRect();
    const QFontMetrics metrics(font());
    return QRect(TitleIndent, 0, metrics.horizontalAdvance(title()) + 2 * TitlePadding, metrics.height());
}

void FramedGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = FrameRect();
    const QRect title = TitleRect();
    // Etched: a dark rectangle, and a light one a pixel further in.
    QRegion lines(rect());
    lines -= title;
    painter.setClipRegion(lines);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws one pixel beyond the width: in a frame 100 wide this covers columns 0
    // to 98, the light one 1 to 99.
    painter.drawRect(frame.adjusted(0, 0, -2, -2));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, -1, -1));
    // The title lies wholly in the excluded gap and would stay invisible if still clipped.
    painter.setClipping(false);
    if (!title.isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(title, Qt::AlignCenter | Qt::TextShowMnemonic, this->title());
    }
}

}  // namespace vantrel
