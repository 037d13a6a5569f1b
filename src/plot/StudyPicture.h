#pragma once
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "plot/StudyData.h"

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace vantrel {

// How a study is shown: the result a map colours, and a target value of
// one result (in its unit) marked where the curves or the map meet it.
struct StudyViewOptions {
    Figure mapQuantity = Figure::Hp;
    // A continuous model's quantity the map shows instead (its index in
    // StudyData::modelQuantities): a point whose model has no value of it
    // is shown as a refused one.
    std::optional<std::size_t> mapModelQuantity;
    Figure targetQuantity = Figure::Hp;
    std::optional<double> target;
    // The values of the varied input at which runs meet the target, found
    // by the design solver between the neighbouring points that straddle it;
    // until they are known the curves mark where straight lines between the
    // points meet it.
    std::optional<std::vector<double>> exactCrossings;
    // The inputs that did not vary, written under the heading
    // ("Fixed: Bead width L = 5.0 mm, ..."); empty: no line.
    QString fixedInputs;
    // The inputs have changed since the study ran: the heading says so.
    bool outOfDate = false;
};

// Where a painted view put its plots, to find the point under the mouse.
struct StudyPanel {
    QRectF plot;
    double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
};
struct StudyLayout {
    bool map = false;
    std::vector<StudyPanel> panels;
    // Of a map: what its colour bar is titled, and the value each cell
    // shows, in point order (none for a cell coloured as refused, failed
    // or not yet computed, or with no value).
    QString mapTitle;
    std::vector<std::optional<double>> mapValues;
};

// One input varied: the study's figures (StudyFigures: Hp, Hp/H0, Q, Pmax,
// the blade load, and the coat weights where the study has the colour's
// properties they need) against it, the continuous solution dashed beside the
// grid's values, refused and failed points marked under the curves. Two inputs: a map of one result over
// them with its colour bar, refused and failed points in colours of their
// own. The window's view, its exports and vantrel-plot --sweep paint this.
void PaintStudy(QPainter& painter, const QRectF& area, const StudyData& data, const StudyViewOptions& options,
                StudyLayout* layout = nullptr);

// The continuous model's quantities that the study shows beside the grid's
// figures (indices in StudyData::modelQuantities): its film and the coat
// weights the film gives; the rest of its figures are in the CSV.
std::vector<std::size_t> ShownModelQuantities(const StudyData& data);

// The point shown at `position` of a painted view: on curves the value of
// the varied input nearest to it, on a map the cell under it.
std::optional<std::size_t> PointAt(const StudyLayout& layout, const StudyData& data, QPointF position);

// Values of the varied input at which the grid's curve of `quantity`
// meets `target`, each between two neighbouring solved points (curves only).
std::vector<double> TargetCrossings(const StudyData& data, Figure quantity, double target);

// The pairs of neighbouring solved values of the varied input whose
// results lie on either side of `target` (or on it), in increasing order.
std::vector<std::pair<double, double>> TargetBrackets(const StudyData& data, Figure quantity, double target);

inline constexpr QSize StudyPictureSize(1200, 900);

// The view as a 1200 × 900 PNG or SVG page, by the name's extension. False
// when the extension is neither or the file cannot be written.
bool SaveStudyPicture(const QString& fileName, const StudyData& data, const StudyViewOptions& options);

}  // namespace vantrel
