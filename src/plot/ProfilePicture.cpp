#include "plot/ProfilePicture.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>
#include <cmath>
#include <utility>
#include <vector>

#include "plot/ProfileCharts.h"

namespace vantrel {

namespace {

constexpr int HeadingHeight = 36;
constexpr int PageMargin = 8;

// Within this distance (in pixels of the page) a point that lies on the
// line through its neighbours adds nothing a viewer can see.
constexpr qreal VectorTolerance = 0.05;

// The indices of the points of a polyline that keep it within `tolerance`
// of the whole (Douglas-Peucker), in order, the ends included.
std::vector<int> PointsToKeep(const QList<QPointF>& at, qreal tolerance) {
    const int count = static_cast<int>(at.size());
    std::vector<bool> keep(count, false);
    if (count > 0) keep[0] = keep[count - 1] = true;
    std::vector<std::pair<int, int>> spans;
    if (count > 2) spans.emplace_back(0, count - 1);
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const QPointF a = at[first];
        const QPointF d = at[last] - a;
        const qreal length = std::hypot(d.x(), d.y());
        qreal farthest = -1;
        int index = -1;
        for (int i = first + 1; i < last; ++i) {
            const QPointF v = at[i] - a;
            const qreal distance = length > 0 ? std::abs(d.x() * v.y() - d.y() * v.x()) / length
                                              : std::hypot(v.x(), v.y());
            if (distance > farthest) {
                farthest = distance;
                index = i;
            }
        }
        if (index < 0 || farthest <= tolerance) continue;
        keep[index] = true;
        if (index - first > 1) spans.emplace_back(first, index);
        if (last - index > 1) spans.emplace_back(index, last);
    }
    std::vector<int> kept;
    for (int i = 0; i < count; ++i) {
        if (keep[i]) kept.push_back(i);
    }
    return kept;
}

// Charts draw a solid line segment by segment, which a vector file keeps as
// one element per segment, and every node of a curve as a point of it (a
// megabyte on the largest grid). For such files each curve keeps only the
// points that show on the page, and its solid pen becomes a dash pattern
// without gaps, which draws the same line as one path. Needs the charts laid out.
void PrepareCurvesForVectorFile(const QList<QChart*>& charts) {
    for (QChart* chart : charts) {
        for (QAbstractSeries* series : chart->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            if (line == nullptr) continue;
            const QList<QPointF> points = line->points();
            if (line->pen().style() == Qt::SolidLine) {
                QPen pen = line->pen();
                pen.setDashPattern({1.0, 0.0});
                line->setPen(pen);
            }
            // A curve that marks its points keeps every one of them.
            if (line->pointsVisible()) continue;
            QList<QPointF> onPage;
            onPage.reserve(points.size());
            for (const QPointF& p : points) onPage.append(chart->mapToPosition(p, line));
            const std::vector<int> kept = PointsToKeep(onPage, VectorTolerance);
            if (kept.size() < static_cast<std::size_t>(points.size())) {
                QList<QPointF> fewer;
                fewer.reserve(static_cast<qsizetype>(kept.size()));
                for (int i : kept) fewer.append(points[i]);
                line->replace(fewer);
            }
        }
    }
}

bool SavePng(const QString& fileName, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
             std::optional<PositionRange> positions) {
    QImage image(ProfilePictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PaintProfilePicture(painter, run, chosenNode, heights, positions);
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) return false;
    return file.commit();
}

// The SVG writer opens a group at every change of the painter's state,
// most of them holding nothing: some 850 on a page of charts, two thirds of
// the file. An empty group draws nothing.
QByteArray WithoutEmptyGroups(const QByteArray& svg) {
    static const QRegularExpression emptyGroup(QStringLiteral("<g\\b[^<>]*>\\s*</g>\\s*"));
    QString text = QString::fromUtf8(svg);
    qsizetype before = -1;
    while (before != text.size()) {  // a group may hold only empty groups
        before = text.size();
        text.remove(emptyGroup);
    }
    return text.toUtf8();
}

bool SaveSvg(const QString& fileName, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
             std::optional<PositionRange> positions) {
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&text);
    // Text is laid out in the screen's pixels; at any other resolution the
    // SVG's font sizes would not match the places of the words.
    const QScreen* screen = QGuiApplication::primaryScreen();
    svg.setResolution(qRound(screen ? screen->logicalDotsPerInchY() : 96.0));
    svg.setSize(ProfilePictureSize);
    svg.setViewBox(QRect(QPoint(0, 0), ProfilePictureSize));
    svg.setTitle(QStringLiteral("Vantrel profiles"));
    svg.setDescription(RunHeading(run));
    {
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        PaintProfilePicture(painter, run, chosenNode, heights, positions, LineDrawing::OnePathPerCurve);
        painter.end();
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray written = WithoutEmptyGroups(text.data());
    if (file.write(written) != written.size()) return false;
    return file.commit();
}

}  // namespace

void PaintProfilePicture(QPainter& painter, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
                         std::optional<PositionRange> positions, LineDrawing lines) {
    // Charts of their own: those of the window belong to its views, and the
    // page must not depend on how large the window happens to be.
    const QRectF page(QPointF(0, 0), QSizeF(ProfilePictureSize));
    QGraphicsScene scene(page);
    scene.setBackgroundBrush(Qt::white);

    auto* heading = scene.addSimpleText(RunHeading(run));
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.1);
    heading->setFont(font);
    heading->setPos((page.width() - heading->boundingRect().width()) / 2,
                    (HeadingHeight - heading->boundingRect().height()) / 2);

    const QRectF area = page.adjusted(PageMargin, HeadingHeight, -PageMargin, -PageMargin);
    const qreal halfWidth = area.width() / 2;
    const qreal halfHeight = area.height() / 2;
    QChart* pressure = NewPressureChart(run);
    QChart* gap = NewGapChart(run);
    QChart* velocity = NewVelocityChart(run, chosenNode, heights);
    if (positions) {
        ShowPositions(*pressure, run, *positions);
        ShowPositions(*gap, run, *positions);
    }
    for (QChart* chart : {pressure, gap, velocity}) scene.addItem(chart);
    pressure->setGeometry(QRectF(area.left(), area.top(), area.width(), halfHeight));
    gap->setGeometry(QRectF(area.left(), area.top() + halfHeight, halfWidth, halfHeight));
    velocity->setGeometry(QRectF(area.left() + halfWidth, area.top() + halfHeight, halfWidth, halfHeight));
    // The charts lay themselves out through posted events.
    QCoreApplication::sendPostedEvents();
    if (lines == LineDrawing::OnePathPerCurve) {
        PrepareCurvesForVectorFile({pressure, gap, velocity});
        QCoreApplication::sendPostedEvents();
    }
    scene.render(&painter, QRectF(painter.viewport()), page);
}

std::optional<PictureFormat> PictureFormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    return std::nullopt;
}

bool SaveProfilePicture(const QString& fileName, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
                        std::optional<PositionRange> positions) {
    const std::optional<PictureFormat> format = PictureFormatOf(fileName);
    if (!format) return false;
    return *format == PictureFormat::Png ? SavePng(fileName, run, chosenNode, heights, positions)
                                        : SaveSvg(fileName, run, chosenNode, heights, positions);
}

}  // namespace vantrel
