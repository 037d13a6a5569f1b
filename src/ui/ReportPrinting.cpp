#include "ReportPrinting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>

#include "plot/ProfileCharts.h"
#include "plot/ProfilePicture.h"

namespace vantrel {

namespace {

// The page's printable area in device pixels.
QRectF PageArea(const QPagedPaintDevice& device) {
    return QRectF(0, 0, device.width(), device.height());
}

// The largest point size, up to 10, at which the widest line fits `width`.
QFont FittingFont(const QStringList& lines, double width, const QPaintDevice& device) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    qsizetype longest = 0;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    const QFontMetricsF metrics(font, &device);
    const double lineWidth = metrics.horizontalAdvance(QString(std::max<qsizetype>(longest, 1), QLatin1Char('0')));
    if (lineWidth > width) font.setPointSizeF(std::max(4.0, 10 * width / lineWidth));
    return font;
}

}  // namespace

int PrintReport(QPagedPaintDevice& device, const QString& title, const QString& reportText,
                const std::optional<ProfileSnapshot>& profiles) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const QRectF area = PageArea(device);
    QStringList lines = reportText.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    const QFont font = FittingFont(lines, area.width(), device);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    // A heading line with the report's name, then the text.
    const int perPage = std::max(1, static_cast<int>(area.height() / lineHeight) - 2);
    int pages = 0;
    for (qsizetype first = 0; first < lines.size() || pages == 0; first += perPage) {
        if (pages > 0) device.newPage();
        ++pages;
        painter.drawText(QPointF(area.left(), area.top() + metrics.ascent()),
                         QStringLiteral("%1 – page %2").arg(title).arg(pages));
        for (qsizetype k = 0; k < perPage && first + k < lines.size(); ++k) {
            painter.drawText(QPointF(area.left(), area.top() + (k + 2) * lineHeight + metrics.ascent()),
                             lines[first + k]);
        }
    }
    if (profiles) {
        // The page of charts the Graph window exports, across the paper.
        device.setPageOrientation(QPageLayout::Landscape);
        device.newPage();
        ++pages;
        const QRectF landscape = PageArea(device);
        const double scale = std::min(landscape.width() / ProfilePictureSize.width(),
                                      landscape.height() / ProfilePictureSize.height());
        painter.save();
        painter.translate(landscape.topLeft());
        painter.scale(scale, scale);
        PaintProfilePicture(painter, *profiles, DefaultChosenNode(*profiles), HeightScale::FractionOfGap,
                            std::nullopt, LineDrawing::OnePathPerCurve);
        painter.restore();
    }
    painter.end();
    return pages;
}

bool SaveReportPdf(const QString& fileName, const QString& title, const QString& reportText,
                   const std::optional<ProfileSnapshot>& profiles) {
    QPdfWriter writer(fileName);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vantrel"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);
    return PrintReport(writer, title, reportText, profiles) > 0;
}

}  // namespace vantrel
