/*
 * Lays out a report as text pages followed by an optional page of charts, for a printer, a PDF or
 * images. PaintReportPages holds the whole layout and asks a ReportPageSink for each page; the
 * sink starts it and gives a painter and the printable area. DeviceSink keeps one painter for the
 * whole device, while ImageSink makes a new one for each picture. A null painter ends the job with
 * the pages counted so far.
 */
#include "ReportPrinting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "plot/ProfileCharts.h"
#include "plot/ProfilePicture.h"

namespace vantrel {

namespace {

// The largest point size, up to 10, at which the widest line fits `width`.
QFont FittingFont(const QStringList& lines, double width, QPainter& painter) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    qsizetype longest = 1;
    for (const QString& line : lines) longest = std::max(longest, line.size());
    painter.setFont(font);
    const double lineWidth = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(
        QString(longest, QLatin1Char('0')));
    if (lineWidth > width) font.setPointSizeF(std::max(4.0, 10 * width / lineWidth));
    return font;
}

class DeviceSink : public ReportPageSink {
public:
    explicit DeviceSink(QPagedPaintDevice& device) : device_(device) {}
    ~DeviceSink() override {
        if (painter_.isActive()) painter_.end();
    }
    QPainter* NextPage(bool landscape, QRectF& area) override {
        // The orientation applies to the page started next, so it is set before begin(), which
        // opens the first page, and before newPage(), which opens the others.
        device_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_)) return nullptr;
        } else if (!device_.newPage()) {
            return nullptr;
        }
        area = QRectF(0, 0, device_.width(), device_.height());
        return &painter_;
    }

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
};

class ImageSink : public ReportPageSink {
public:
    explicit ImageSink(int dotsPerInch) : dotsPerInch_(dotsPerInch) {}
    QPainter* NextPage(bool landscape, QRectF& area) override {
        // The painter points at an image inside `pages`, so it has to end before push_back can
        // move the images.
        if (painter_) painter_->end();
        // A4 with margins of 15 mm, as the PDF has them.
        const QSize a4 = QPageSize(QPageSize::A4).sizePixels(dotsPerInch_);
        const QSize size = landscape ? a4.transposed() : a4;
        QImage page(size, QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dotsPerInch_ / 0.0254));
        page.setDotsPerMeterY(qRound(dotsPerInch_ / 0.0254));
        page.fill(Qt::white);
        pages.push_back(page);
        painter_ = std::make_unique<QPainter>(&pages.back());
        // At 96 dots per inch this is about 56.7 pixels. The shift puts the painter's origin at
        // the printable corner, so the area starts at 0,0 as in DeviceSink.
        const double margin = 15 / 25.4 * dotsPerInch_;
        painter_->translate(margin, margin);
        area = QRectF(0, 0, size.width() - 2 * margin, size.height() - 2 * margin);
        return painter_.get();
    }
    // Ends the last page's painter, which has to happen before `pages` is moved out.
    void Finish() {
        if (painter_) painter_->end();
        painter_.reset();
    }

    std::vector<QImage> pages;

private:
    int dotsPerInch_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace

int PaintReportPages(ReportPageSink& sink, const QString& title, const QString& reportText,
                     const std::optional<ProfileSnapshot>& profiles) {
    QStringList lines = reportText.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    int pages = 0;
    QFont font;
    // An empty report still gets one page with its heading.
    for (qsizetype first = 0; first < lines.size() || pages == 0;) {
        QRectF area;
        QPainter* painter = sink.NextPage(false, area);
        if (!painter) return pages;
        if (pages == 0) font = FittingFont(lines, area.width(), *painter);
        ++pages;
        painter->setFont(font);
        painter->setPen(Qt::black);
        const QFontMetricsF metrics(painter->font(), painter->device());
        const double lineHeight = metrics.lineSpacing();
        // Two lines are kept for the heading and the gap under it: a height of 1000 with lines of
        // 15.5 holds 64, so 62 of text, and a report of 130 lines takes three pages. At least one
        // line per page keeps the loop advancing.
        const int perPage = std::max(1, static_cast<int>(area.height() / lineHeight) - 2);
        painter->drawText(QPointF(area.left(), area.top() + metrics.ascent()),
                          QStringLiteral("%1 – page %2").arg(title).arg(pages));
        for (qsizetype k = 0; k < perPage && first + k < lines.size(); ++k) {
            painter->drawText(QPointF(area.left(), area.top() + (k + 2) * lineHeight + metrics.ascent()),
                              lines[first + k]);
        }
        first += perPage;
    }
    if (profiles) {
        QRectF area;
        QPainter* painter = sink.NextPage(true, area);
        if (!painter) return pages;
        ++pages;
        // The smaller ratio keeps the picture's proportions and fits both ways: ratios of 2.0 and
        // 1.8 give 1.8.
        const double scale =
            std::min(area.width() / ProfilePictureSize.width(), area.height() / ProfilePictureSize.height());
        painter->save();
        painter->translate(area.topLeft());
        painter->scale(scale, scale);
        PaintProfilePicture(*painter, *profiles, DefaultChosenNode(*profiles), HeightScale::FractionOfGap,
                            std::nullopt, LineDrawing::OnePathPerCurve);
        painter->restore();
    }
    return pages;
}

int PrintReport(QPagedPaintDevice& device, const QString& title, const QString& reportText,
                const std::optional<ProfileSnapshot>& profiles) {
    // The sink's destructor ends the painter, so the last page is finished when this function
    // returns.
    DeviceSink sink(device);
    return PaintReportPages(sink, title, reportText, profiles);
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

std::vector<QImage> ReportPageImages(const QString& title, const QString& reportText,
                                     const std::optional<ProfileSnapshot>& profiles, int dotsPerInch) {
    ImageSink sink(dotsPerInch);
    PaintReportPages(sink, title, reportText, profiles);
    sink.Finish();
    // A member is not moved on return by itself; std::move avoids copying the vector.
    return std::move(sink.pages);
}

}  // namespace vantrel
