#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <functional>

namespace vantrel {

namespace {

// Draws a picture on a 16 x 16 (or `design` sized) grid into pixmaps of
// several sizes, so the icon engine picks a crisp one for every button.
QIcon DrawnIcon(int design, const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : {design, design * 2, design * 3}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(static_cast<qreal>(size) / design, static_cast<qreal>(size) / design);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon CheckMarkGlyph() {
    return DrawnIcon(16, [](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(2.0, 8.5);
        tick.lineTo(6.0, 12.5);
        tick.lineTo(14.0, 3.5);
        p.setPen(QPen(QColor(0, 128, 0), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(tick);
    });
}

QIcon DoorGlyph() {
    return DrawnIcon(16, [](QPainter& p) {
        // The frame, then the door swung open toward the viewer.
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(4.5, 1.5, 9.0, 13.0));
        QPolygonF leaf({QPointF(4.5, 1.5), QPointF(9.5, 3.5), QPointF(9.5, 15.5), QPointF(4.5, 14.5)});
        p.setBrush(QColor(128, 128, 0));
        p.drawPolygon(leaf);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(8.3, 8.8), 0.7, 0.7);
    });
}

QIcon ProgramIcon() {
    // The application icon of the desktop entry (packaging/icons), drawn
    // in the sizes that title bars, task bars and switchers ask for.
    QSvgRenderer picture(QStringLiteral(":/icons/vantrel.svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace vantrel
