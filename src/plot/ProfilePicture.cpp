#include "plot/ProfilePicture.h"

#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>

#include "plot/ProfileCharts.h"

namespace vantrel {

namespace {

constexpr int HeadingHeight = 36;
constexpr int PageMargin = 8;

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

bool SaveSvg(const QString& fileName, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
             std::optional<PositionRange> positions) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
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
        PaintProfilePicture(painter, run, chosenNode, heights, positions);
        painter.end();
    }
    return file.commit();
}

}  // namespace

void PaintProfilePicture(QPainter& painter, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
                         std::optional<PositionRange> positions) {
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
