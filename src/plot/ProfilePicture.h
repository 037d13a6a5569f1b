#pragma once
#include <QSize>
#include <QString>
#include <optional>

#include "plot/ProfileCharts.h"
#include "plot/ProfileSnapshot.h"

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace vantrel {

// One page with the run's heading and its three charts, laid out as the
// window lays them out: pressure across the top, gap and velocity below.
// The window's exports and vantrel-plot draw the same page.
inline constexpr QSize ProfilePictureSize(1200, 900);

// How curves are handed to the painter: segment by segment, as the charts
// draw them on screen, or each curve as one path (for vector files).
enum class LineDrawing { Segments, OnePathPerCurve };

// `positions` cuts the pressure and gap charts to a part of the bead, as a
// zoomed window shows them; without it they show the whole bead.
void PaintProfilePicture(QPainter& painter, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
                         std::optional<PositionRange> positions = std::nullopt,
                         LineDrawing lines = LineDrawing::Segments);

enum class PictureFormat { Png, Svg };

// By the file name's extension, in any letter case; none for others.
std::optional<PictureFormat> PictureFormatOf(const QString& fileName);

// Writes the page as PNG or SVG, chosen by the extension. False when the
// extension is neither or the file cannot be written.
bool SaveProfilePicture(const QString& fileName, const ProfileSnapshot& run, int chosenNode, HeightScale heights,
                        std::optional<PositionRange> positions = std::nullopt);

}  // namespace vantrel
