#pragma once
#include <QString>
#include <optional>

#include "plot/ProfileSnapshot.h"

class QPagedPaintDevice;

namespace vantrel {

// A report on paper or in a PDF: its text in a fixed-width font, as many
// lines to a page as fit, each line whole (the font shrinks until the
// widest does), then, with the run's profiles, a page of its three charts.
// Returns the pages printed; 0 when the device cannot be painted on.
int PrintReport(QPagedPaintDevice& device, const QString& title, const QString& reportText,
                const std::optional<ProfileSnapshot>& profiles);

// The same as a PDF file; false when it cannot be written.
bool SaveReportPdf(const QString& fileName, const QString& title, const QString& reportText,
                   const std::optional<ProfileSnapshot>& profiles);

}  // namespace vantrel
