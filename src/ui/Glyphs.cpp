#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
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
    return DrawnIcon(32, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(0, 0, 32, 32), QColor(255, 255, 192));
        // The liquid bead in front of the blade and the film it leaves.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 255));
        p.drawPolygon(QPolygon({QPoint(14, 24), QPoint(27, 8), QPoint(30, 24)}));
        p.drawRect(QRect(0, 22, 12, 2));
        // The blade.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(192, 192, 192));
        p.drawPolygon(QPolygon({QPoint(10, 21), QPoint(14, 21), QPoint(31, 1), QPoint(25, 1)}));
        // The web.
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(0, 25, 31, 25);
        p.setPen(QPen(QColor(128, 0, 0), 2));
        p.drawLine(3, 29, 11, 29);
        p.drawLine(3, 29, 6, 27);
    });
}

}  // namespace vantrel
