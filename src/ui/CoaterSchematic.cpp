#include "CoaterSchematic.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vantrel {

namespace {

const QColor Cream(241, 244, 198);
const QColor BladeGrey(210, 208, 208);
const QColor Liquid(153, 204, 255);

// The picture's geometry in its own pixels. The gaps are drawn far larger
// than true scale so that the symbols have room.
constexpr double WebY = 120;          // the web
constexpr double TipY = 106;          // the flat tip face, H0 above the web
constexpr double TipLeft = 78;        // downstream end of the tip face
constexpr double TipRight = 104;      // upstream end, where the lower face starts
constexpr double FilmY = 113;         // top of the coated film
constexpr double ZeroX = 196;         // the line x = 0
constexpr double BladeDegrees = 38;   // drawn blade angle
const double Pi = std::acos(-1.0);

QPointF Along(QPointF from, double distance) {
    const double a = BladeDegrees * Pi / 180.0;
    return from + QPointF(distance * std::cos(a), -distance * std::sin(a));
}

// The unit normal of the blade, from its upper face toward its lower face.
QPointF Across(double distance) {
    const double a = BladeDegrees * Pi / 180.0;
    return QPointF(distance * std::sin(a), distance * std::cos(a));
}

void ArrowHead(QPainter& p, QPointF tip, QPointF from, double length = 6, double halfWidth = 2.2) {
    const QPointF d = tip - from;
    const double n = std::hypot(d.x(), d.y());
    if (n == 0) return;
    const QPointF u = d / n;
    const QPointF v(-u.y(), u.x());
    const QPointF base = tip - u * length;
    p.save();
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({tip, base + v * halfWidth, base - v * halfWidth}));
    p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    ArrowHead(p, to, from);
}

// A symbol in the picture's italic face with an optional subscript; `at`
// is the left end of the base line.
void Symbol(QPainter& p, QPointF at, const QString& main, const QString& sub = {}) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setItalic(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(at, main);
    if (sub.isEmpty()) return;
    const double advance = QFontMetricsF(font).horizontalAdvance(main);
    font.setPixelSize(9);
    font.setItalic(false);
    p.setFont(font);
    p.drawText(at + QPointF(advance + 0.5, 3), sub);
}

void DrawBlade(QPainter& p) {
    const QPointF lowerStart(TipRight, TipY);
    const QPointF upperStart(TipLeft, TipY);
    const double reach = 200;  // past the picture's top edge
    const QPolygonF bar({upperStart, lowerStart, Along(lowerStart, reach), Along(upperStart, reach)});

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(BladeGrey);
    p.drawPolygon(bar);
    // Section hatching across the bar.
    QPainterPath clip;
    clip.addPolygon(bar);
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    for (double x = -160; x < 300; x += 6) p.drawLine(QPointF(x, 0), QPointF(x + 150, 150));
    p.restore();

    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(upperStart, Along(upperStart, reach));
    p.drawLine(lowerStart, Along(lowerStart, reach));
    p.drawLine(upperStart, lowerStart);
}

void DrawLiquid(QPainter& p) {
    const QPointF meniscusTop = Along(QPointF(TipRight, TipY), 88);
    const QPointF meniscusFoot(226, WebY);

    QPainterPath bead;
    bead.moveTo(0, WebY);
    bead.lineTo(0, FilmY);
    bead.lineTo(TipLeft - 8, FilmY);
    bead.quadTo(TipLeft - 1, FilmY - 1, TipLeft, TipY);
    bead.lineTo(TipRight, TipY);
    bead.lineTo(meniscusTop);
    bead.quadTo(QPointF(222, 66), meniscusFoot);
    bead.closeSubpath();

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Liquid);
    p.drawPath(bead);
    p.restore();

    QPainterPath surface;
    surface.moveTo(meniscusTop);
    surface.quadTo(QPointF(222, 66), meniscusFoot);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(surface);
    p.drawLine(QPointF(0, FilmY), QPointF(TipLeft - 8, FilmY));
}

void DrawWeb(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.6));
    p.drawLine(QPointF(0, WebY), QPointF(CoaterSchematic::PictureWidth, WebY));

    // The web runs to the left: a thick arrow under its left part.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const double y = 140;
    p.drawPolygon(QPolygonF({QPointF(8, y), QPointF(20, y - 6.5), QPointF(20, y - 2.5),
                             QPointF(48, y - 2.5), QPointF(48, y + 2.5), QPointF(20, y + 2.5),
                             QPointF(20, y + 6.5)}));
    p.restore();
}

void DrawAngle(QPainter& p) {
    // The lower face of the blade, produced, meets the web here.
    const double a = BladeDegrees * Pi / 180.0;
    const QPointF corner(TipRight - (WebY - TipY) / std::tan(a), WebY);
    const double radius = 60;
    const QRectF box(corner.x() - radius, corner.y() - radius, 2 * radius, 2 * radius);
    p.setPen(QPen(Qt::black, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawArc(box, 0, static_cast<int>(BladeDegrees * 16));
    const QPointF onWeb = corner + QPointF(radius, 0);
    const QPointF onBlade = corner + QPointF(radius * std::cos(a), -radius * std::sin(a));
    // The heads follow the arc's tangent at its two ends.
    ArrowHead(p, onWeb, onWeb + QPointF(-1.5, -6));
    ArrowHead(p, onBlade, onBlade + QPointF(6 * std::sin(a), 6 * std::cos(a)) +
                              QPointF(std::cos(a), -std::sin(a)) * 1.5);
    const double mid = a / 2;
    p.setPen(Qt::black);
    Symbol(p, corner + QPointF((radius + 6) * std::cos(mid), -(radius + 6) * std::sin(mid)) +
                  QPointF(0, 5),
           QStringLiteral("θ"));
}

void DrawThickness(QPainter& p) {
    // Arrows across the bar near its upper end, pointing at both faces.
    const QPointF onUpper = Along(QPointF(TipLeft, TipY), 122);
    const QPointF onLower = onUpper + Across((TipRight - TipLeft) * std::sin(BladeDegrees * Pi / 180.0));
    p.setPen(QPen(Qt::black, 0.9));
    Arrow(p, onUpper - Across(14), onUpper);
    Arrow(p, onLower + Across(14), onLower);
    p.setPen(Qt::black);
    Symbol(p, onUpper - Across(14) + QPointF(-16, 2), QStringLiteral("h"), QStringLiteral("t"));
}

void DrawTipDimensions(QPainter& p) {
    p.setPen(QPen(Qt::black, 0.8));
    // H0: the height of the tip face above the web.
    const double gx = TipRight + 7;
    p.drawLine(QPointF(TipRight, TipY), QPointF(gx + 3, TipY));
    Arrow(p, QPointF(gx, TipY + 7), QPointF(gx, TipY));
    Arrow(p, QPointF(gx, TipY + 7), QPointF(gx, WebY));
    p.setPen(Qt::black);
    Symbol(p, QPointF(gx + 4, WebY - 4), QStringLiteral("H"), QStringLiteral("0"));

    // xc: the length of the tip face, below the web.
    p.setPen(QPen(Qt::black, 0.8));
    const double y = 131;
    p.drawLine(QPointF(TipLeft, WebY + 2), QPointF(TipLeft, 160));
    p.drawLine(QPointF(TipRight, WebY + 2), QPointF(TipRight, y + 4));
    const double middle = (TipLeft + TipRight) / 2;
    Arrow(p, QPointF(middle, y), QPointF(TipLeft, y));
    Arrow(p, QPointF(middle, y), QPointF(TipRight, y));
    p.setPen(Qt::black);
    Symbol(p, QPointF(middle - 6, y + 14), QStringLiteral("x"), QStringLiteral("c"));
}

void DrawBeadDimensions(QPainter& p) {
    p.setPen(QPen(Qt::black, 0.8));
    // The origin of x, through the bead and down below the web.
    p.drawLine(QPointF(ZeroX, 58), QPointF(ZeroX, 166));
    Arrow(p, QPointF(ZeroX, 94), QPointF(ZeroX - 34, 94));
    p.setPen(Qt::black);
    Symbol(p, QPointF(ZeroX - 22, 89), QStringLiteral("x"));
    QFont caption(QStringLiteral("Times New Roman"));
    caption.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")});
    caption.setPixelSize(12);
    p.setFont(caption);
    p.drawText(QRectF(ZeroX - 30, 168, 60, 16), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("x = 0"));

    // L: from the line x = 0 to the downstream end of the tip face.
    p.setPen(QPen(Qt::black, 0.8));
    const double y = 158;
    const double middle = (TipLeft + ZeroX) / 2;
    Arrow(p, QPointF(middle, y), QPointF(TipLeft, y));
    Arrow(p, QPointF(middle, y), QPointF(ZeroX, y));
    p.setPen(Qt::black);
    Symbol(p, QPointF(middle - 4, y - 4), QStringLiteral("L"));
}

void DrawFilmDimension(QPainter& p) {
    p.setPen(QPen(Qt::black, 0.8));
    const double x = 62;
    Arrow(p, QPointF(x, FilmY - 13), QPointF(x, FilmY));
    Arrow(p, QPointF(x, WebY + 11), QPointF(x, WebY));
    p.setPen(Qt::black);
    Symbol(p, QPointF(x - 13, FilmY - 6), QStringLiteral("H"));
}

}  // namespace

CoaterSchematic::CoaterSchematic(double scale, QWidget* parent) : QWidget(parent), scale_(scale) {}

void CoaterSchematic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale_, scale_);
    p.fillRect(QRectF(0, 0, PictureWidth, PictureHeight), Cream);
    DrawLiquid(p);
    DrawBlade(p);
    DrawWeb(p);
    DrawAngle(p);
    DrawThickness(p);
    DrawTipDimensions(p);
    DrawBeadDimensions(p);
    DrawFilmDimension(p);
}

}  // namespace vantrel
