#pragma once
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "plot/ProfileSnapshot.h"

class QPagedPaintDevice;
class QPainter;

namespace vantrel {

// Where the pages of a printed report go: a printer, a PDF, or pictures.
class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    // Starts the next page, across the paper when `landscape`, and gives
    // the painter for it and its printable area; none when nothing can be
    // painted.
    virtual QPainter* NextPage(bool landscape, QRectF& area) = 0;
};

// A report on paper: its text in a fixed-width font, as many lines to a
// page as fit under a line with the report's name, each line whole (the
// font shrinks until the widest fits), then, with the run's profiles, a
// page across the paper with the three charts of the Graph window's page.
// Returns the pages painted; 0 when the sink could not start one.
int PaintReportPages(ReportPageSink& sink, const QString& title, const QString& reportText,
                     const std::optional<ProfileSnapshot>& profiles);

// The same to a printer or PDF writer.
int PrintReport(QPagedPaintDevice& device, const QString& title, const QString& reportText,
                const std::optional<ProfileSnapshot>& profiles);

// The same as an A4 PDF file; false when it cannot be written.
bool SaveReportPdf(const QString& fileName, const QString& title, const QString& reportText,
                   const std::optional<ProfileSnapshot>& profiles);

// The same pages as A4 pictures at `dotsPerInch`, to look at.
std::vector<QImage> ReportPageImages(const QString& title, const QString& reportText,
                                     const std::optional<ProfileSnapshot>& profiles, int dotsPerInch = 96);

}  // namespace vantrel
