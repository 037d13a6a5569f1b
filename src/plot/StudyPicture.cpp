/*
 * Draws a parameter study with QPainter, as curve panels for one varied input or as a colour map
 * for two, and saves the picture as PNG or SVG. PaintStudy lays out heading, notes and body, then
 * hands the body to PaintCurvePanel or PaintMap, which place values through a Frame. While
 * painting they can record plot rectangles and value ranges in a StudyLayout, which PointAt
 * inverts to find the point under a position, so layout and data must belong together.
 * TargetBrackets and TargetCrossings need no painter: they search neighbouring points for a target
 * value, and the curve panels draw the crossings.
 */
#include "plot/StudyPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QScreen>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "plot/ProfilePicture.h"

namespace vantrel {

namespace {

const QColor GridColour(0, 70, 200);
const QColor ContinuousColour(220, 110, 0);
const QColor RefusedColour(150, 150, 150);
const QColor FailedColour(170, 0, 0);
const QColor TargetColour(200, 0, 160);
const QColor RuleColour(225, 225, 225);

// Stands for "no edge" in CellSpans and is tested with isnan, since NaN compares unequal even to
// itself.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// Starts inverted, with low above high, so that the first finite value taken sets both ends and an
// untouched range reports itself as empty.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Take(double v) {
        // Infinite and NaN values are passed over: one of them would leave the axis without a
        // usable scale.
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Written as a negation so that a NaN end counts as empty too. A single value, with low equal
    // to high, is not empty.
    bool Empty() const { return !(high >= low); }
};

// The smallest step of the 1, 2, 2.5, 5 series not below `least`.
double NiceStep(double least) {
    // The negated test catches NaN as well as zero and negative widths, none of which has a usable
    // logarithm.
    if (!(least > 0)) return 1;
    // For a least step of 0.3 the decade is 0.1, and of the candidates 0.1, 0.2, 0.25 and 0.5 the
    // last is the first that reaches it.
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (double mantissa : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The tolerance lets a value that rounding has pushed just above a nice step still take
        // that step instead of the next larger one.
        if (mantissa * decade >= least * (1 - 1e-12)) return mantissa * decade;
    }
    return 10 * decade;
}

// Room around the values, so that no point sits on the frame.
Range Padded(Range r) {
    // Frame::At divides by the width of the range, so a range without values gets a made-up width
    // of 1.
    if (r.Empty()) return {0, 1};
    // Values a few units in the last place apart (the same Hp/H0 at two
    // speeds) are drawn as one value: a range of their width would be
    // narrower than the doubles can step through.
    if (r.high - r.low <= 1e-12 * std::max(std::abs(r.low), std::abs(r.high))) {
        // A lone 50 is shown on 45 to 55, a lone 0 on -1 to 1, as a tenth of zero would give no
        // width.
        const double pad = r.low == 0 ? 1 : std::abs(r.low) * 0.1;
        return {r.low - pad, r.high + pad};
    }
    // A twentieth of the width at either end: 0 to 100 becomes -5 to 105.
    const double pad = (r.high - r.low) * 0.05;
    return {r.low - pad, r.high + pad};
}

QString Number(double v, NumberStyle style) {
    // Negative zero and vanishingly small values become plain 0, so no label reads "-0".
    if (std::abs(v) < 1e-300) v = 0;
    // QString::number writes a point whatever the system locale, so the replacement below can rely
    // on finding one. Six significant digits turn 1234567 into 1.23457e+06.
    QString text = QString::number(v, 'g', 6);
    if (style.decimalSeparator != '.') text.replace(QLatin1Char('.'), QLatin1Char(style.decimalSeparator));
    return text;
}

// Returns the multiples of a nice step inside the range, in rising order. For -5 to 105 the least
// step is 22, the nice one 25, and the ticks are 0, 25, 50, 75 and 100.
std::vector<double> Ticks(double low, double high) {
    std::vector<double> ticks;
    const double step = NiceStep((high - low) / 5);
    // A range too narrow for its values' precision (or none at all) gets
    // no ticks rather than a loop whose steps no longer move: a nice step
    // gives about five, and more than a few dozen means they stand still.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
    // The small tolerances at both ends keep a tick that rounding has moved just outside the
    // range, such as one lying exactly on the frame.
    for (double t = std::ceil(low / step - 1e-9) * step; t <= high + step * 1e-9 && ticks.size() < 50; t += step) {
        // If adding the step no longer changes t, the loop ends here instead of repeating one tick
        // up to the size limit.
        if (!ticks.empty() && !(t > ticks.back())) break;
        // Adding steps up from a negative start can leave a tiny remainder where zero is meant; it
        // is snapped to 0 so that the label reads "0".
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0 : t);
    }
    return ticks;
}

// Maps values linearly to painter coordinates inside the plot rectangle. Both ranges must have a
// width above zero, because At divides by it; Padded provides that for the curve panels.
class Frame {
public:
    Frame(const QRectF& plot, Range x, Range y) : plot_(plot), x_(x), y_(y) {}
    // Painter coordinates grow downwards, so y is measured up from the bottom edge. With x from 0
    // to 10 on a plot starting at 100 and 200 wide, 2.5 lands at 150. Nothing is clamped: values
    // outside the range land outside the plot. Callers that need one coordinate pass 0 for the
    // other.
    QPointF At(double x, double y) const {
        return {plot_.left() + (x - x_.low) / (x_.high - x_.low) * plot_.width(),
                plot_.bottom() - (y - y_.low) / (y_.high - y_.low) * plot_.height()};
    }
    const QRectF& Plot() const { return plot_; }
    Range X() const { return x_; }
    Range Y() const { return y_; }

private:
    QRectF plot_;
    Range x_, y_;
};

// Axes, rules, tick labels and titles around a plot area.
void PaintAxes(QPainter& painter, const Frame& frame, const QString& xTitle, const QString& yTitle, NumberStyle style,
               bool yTicks = true) {
    const QRectF& plot = frame.Plot();
    const QFontMetricsF metrics(painter.font());
    // The rules are drawn first so that the black frame and whatever the caller paints next lie
    // over them.
    painter.setPen(QPen(RuleColour, 1));
    for (double t : Ticks(frame.X().low, frame.X().high)) {
        const double x = frame.At(t, 0).x();
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    if (yTicks) {
        for (double t : Ticks(frame.Y().low, frame.Y().high)) {
            const double y = frame.At(0, t).y();
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    for (double t : Ticks(frame.X().low, frame.X().high)) {
        const double x = frame.At(t, 0).x();
        const QString label = Number(t, style);
        painter.drawText(QRectF(x - 60, plot.bottom() + 2, 120, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                         label);
    }
    // Remembers the widest y label so that the rotated title can stand just beyond it; without y
    // ticks it stays 0 and the title moves up to the plot.
    double labelWidth = 0;
    if (yTicks) {
        for (double t : Ticks(frame.Y().low, frame.Y().high)) {
            const double y = frame.At(0, t).y();
            const QString label = Number(t, style);
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
            // The label box ends 4 units left of the plot, and right alignment makes the labels
            // line up there whatever their length.
            painter.drawText(QRectF(plot.left() - 104, y - metrics.height() / 2, 100, metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, label);
        }
    }
    // Over the tick labels' margins as well: a small panel's plot is
    // narrower than a long title; one longer still ends in an ellipsis.
    const QRectF xTitleRoom(plot.left() - 50, plot.bottom() + metrics.height() + 2, plot.width() + 100,
                            metrics.height());
    painter.drawText(xTitleRoom, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(xTitle, Qt::ElideRight, xTitleRoom.width()));
    // The move and rotation below apply to the y title alone; restore brings back the caller's
    // coordinates.
    painter.save();
    // The title just beyond the widest tick label.
    painter.translate(plot.left() - 4 - labelWidth - 4, plot.center().y());
    // After this turn the painter's x direction runs up the page, which is why the title's box is
    // as wide as the plot is high.
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -metrics.height(), plot.height(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignBottom, yTitle);
    painter.restore();
}

QString AxisTitle(const QString& name, const QString& unit) { return QStringLiteral("%1 (%2)").arg(name, unit); }

// Names the k-th varied input with its unit. Entries of data.varied below InputFieldCount are
// InputField values; the others are offsets into data.modelInputs, so InputFieldCount + 1 means
// modelInputs[1].
QString VariedTitle(const StudyData& data, int k) {
    if (data.varied[k] >= InputFieldCount) {
        const ModelInput input = data.modelInputs[data.varied[k] - InputFieldCount];
        return AxisTitle(ModelInputName(input), ModelInputUnit(input, data.unit));
    }
    const auto field = static_cast<InputField>(data.varied[k]);
    return AxisTitle(InputName(field), InputUnit(field, data.unit));
}

// The finished points that have no place on the axes: a varied input
// that is no finite number (a CSV may hold "inf"), which neither a curve
// nor a map can show.
std::size_t FinishedOffTheAxes(const StudyData& data) {
    const bool map = data.varied.size() == 2;
    // With one varied input a single column stands in for the second axis, so both kinds of study
    // run through the same loops.
    const std::size_t columns = map ? data.values[1].size() : 1;
    std::size_t count = 0;
    for (std::size_t i = 0; i < data.values[0].size(); ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            const bool placed = std::isfinite(data.values[0][i]) && (!map || std::isfinite(data.values[1][j]));
            // The condition adds 0 or 1. Any status but Pending counts as finished here, refused
            // and failed points included.
            count += !placed && data.points[data.Index(i, j)].status != StudyStatus::Pending;
        }
    }
    return count;
}

QString Heading(const StudyData& data) {
    const std::size_t done = data.Finished();
    // Anything but exactly one varied input takes the map wording, which reads both entries of
    // data.varied.
    QString text = data.varied.size() == 1 ? QStringLiteral("Results against %1").arg(VariedTitle(data, 0))
                                           : QStringLiteral("Map over %1 and %2").arg(VariedTitle(data, 0),
                                                                                      VariedTitle(data, 1));
    text += QStringLiteral(": %1 of %2 points").arg(done).arg(data.points.size());
    std::size_t refused = 0, failed = 0;
    for (const StudyPoint& p : data.points) {
        refused += p.status == StudyStatus::Refused;
        failed += p.status == StudyStatus::Failed;
    }
    if (refused) text += QStringLiteral(", %1 refused").arg(refused);
    if (failed) text += QStringLiteral(", %1 failed").arg(failed);
    // The heading counts only what the picture shows.
    if (const std::size_t off = FinishedOffTheAxes(data)) {
        // With 20 finished points, 2 of them at an infinite input, the heading goes on ", 18 drawn
        // (2 with an input that is no finite number)".
        text += QStringLiteral(", %1 drawn (%2 with an input that is no finite number)").arg(done - off).arg(off);
    }
    return text;
}

// Uses the pen the caller has set; size is half the width of the cross, measured from its centre.
void DrawCross(QPainter& painter, QPointF at, double size) {
    painter.drawLine(at + QPointF(-size, -size), at + QPointF(size, size));
    painter.drawLine(at + QPointF(-size, size), at + QPointF(size, -size));
}

// The points' order along the varied input, without those whose value is
// no number.
std::vector<std::size_t> ByValue(const StudyData& data) {
    // Holds indices into data.values[0], not into data.points, so callers still pass them through
    // data.Index.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < data.values[0].size(); ++i) {
        // Dropped before the sort, because a NaN among the values would break the ordering that
        // the sort relies on.
        if (std::isfinite(data.values[0][i])) order.push_back(i);
    }
    // The stable sort keeps points with equal inputs in their stored order, so the curve joins
    // them the same way at every repaint.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return data.values[0][a] < data.values[0][b]; });
    return order;
}

// What a curve panel or the map draws: a figure of the grid (with its continuous
// solution beside it), or a quantity of a continuous model.
struct CurveQuantity {
    QString name, unit;
    std::optional<Figure> figure;  // none: a model's quantity, which no target marks
    std::size_t modelIndex = 0;    // of StudyData::modelQuantities, for a model's quantity

    // A model's quantity has no separate continuous solution, so asking for one yields nothing and
    // the dashed curve stays empty. A point with too few model values also yields nothing, which
    // the panel shows as a gap.
    std::optional<double> Value(const StudyPoint& p, bool continuous) const {
        if (figure) return QuantityValue(p, *figure, continuous);
        if (continuous || modelIndex >= p.modelValues.size()) return std::nullopt;
        return p.modelValues[modelIndex];
    }
};

// Draws one quantity against the varied input. The value ranges are gathered first, since the
// frame, the axes and the recorded layout all depend on them; curves, crosses and the target
// follow inside the clipped plot.
void PaintCurvePanel(QPainter& painter, const QRectF& box, const StudyData& data, const CurveQuantity& quantity,
                     const StudyViewOptions& options, StudyLayout* layout) {
    const QFontMetricsF metrics(painter.font());
    const std::vector<std::size_t> order = ByValue(data);
    Range x, y;
    for (std::size_t i : order) {
        x.Take(data.values[0][i]);
        const StudyPoint& p = data.points[data.Index(i)];
        // Grid and continuous values share one y range, so the two curves can be compared on the
        // same axis.
        for (bool continuous : {false, true}) {
            if (auto v = quantity.Value(p, continuous)) y.Take(*v);
        }
    }
    // The target belongs to the panel of its own figure; a panel of a model's quantity has no
    // figure and so shows no target.
    const bool targetHere = options.target && quantity.figure && options.targetQuantity == *quantity.figure;
    // Taking the target into the range keeps its line inside the plot even when no computed value
    // comes near it.
    if (targetHere) y.Take(*options.target);
    // The margin is sized for a long sample number rather than the actual labels, so the plots of
    // all panels get the same left margin.
    const double left = metrics.horizontalAdvance(QStringLiteral("-0.00000e+00")) + metrics.height() + 10;
    const QRectF plot = box.adjusted(left, metrics.height() * 1.5, -10, -2.4 * metrics.height() - 4);
    const Frame frame(plot, Padded(x), Padded(y));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(box.left(), box.top(), box.width(), metrics.height() * 1.4), Qt::AlignCenter,
                     AxisTitle(quantity.name, quantity.unit));
    painter.restore();
    PaintAxes(painter, frame, VariedTitle(data, 0), AxisTitle(quantity.name, quantity.unit),
              data.style);
    // The padded ranges are recorded, not the raw ones, because PointAt has to undo exactly the
    // mapping that the frame used.
    if (layout) layout->panels.push_back({plot, frame.X().low, frame.X().high, frame.Y().low, frame.Y().high});

    painter.save();
    // Set after PaintAxes, whose labels lie outside the plot and would be cut off by it.
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    // The dashed continuous curve goes first, so that the grid curve and its dots end up on top
    // where the two coincide.
    for (bool continuous : {true, false}) {
        QPen pen(continuous ? ContinuousColour : GridColour, 2, continuous ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        QPainterPath path;
        bool open = false;
        for (std::size_t i : order) {
            const auto v = quantity.Value(data.points[data.Index(i)], continuous);
            if (!v) {
                open = false;  // a gap where a point is missing
                continue;
            }
            const QPointF at = frame.At(data.values[0][i], *v);
            // A new stretch begins after each gap: with values at points 1, 2 and 4 but not 3, the
            // path joins 1 to 2 and then merely moves to 4.
            if (open) {
                path.lineTo(at);
            } else {
                path.moveTo(at);
                open = true;
            }
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        if (!continuous) {
            painter.setBrush(GridColour);
            // The dots also make a point between two gaps visible, for which the path holds a move
            // but no line.
            for (std::size_t i : order) {
                if (auto v = quantity.Value(data.points[data.Index(i)], false)) {
                    painter.drawEllipse(frame.At(data.values[0][i], *v), 2.5, 2.5);
                }
            }
        }
    }
    // Refused and failed points: crosses along the foot of the plot.
    for (std::size_t i : order) {
        const StudyPoint& p = data.points[data.Index(i)];
        // Solved points are already on the curve, and pending ones get no mark.
        if (p.status != StudyStatus::Refused && p.status != StudyStatus::Failed) continue;
        painter.setPen(QPen(p.status == StudyStatus::Refused ? RefusedColour : FailedColour, 2));
        // Just the x of the mapped position is used. At 6 units above the foot, a cross reaching 4
        // units each way stays inside the clip.
        DrawCross(painter, QPointF(frame.At(data.values[0][i], 0).x(), plot.bottom() - 6), 4);
    }
    if (targetHere) {
        painter.setPen(QPen(TargetColour, 1.5, Qt::DashDotLine));
        const double ty = frame.At(0, *options.target).y();
        painter.drawLine(QPointF(plot.left(), ty), QPointF(plot.right(), ty));
        // Crossings supplied by the caller take precedence; otherwise they are interpolated
        // linearly between neighbouring grid points and lie on the drawn curve.
        const std::vector<double> crossings = options.exactCrossings
                                                  ? *options.exactCrossings
                                                  : TargetCrossings(data, *quantity.figure, *options.target);
        for (double cross : crossings) {
            const QPointF at = frame.At(cross, *options.target);
            // A drop line from the target down to the x axis, where the input that meets it can be
            // read off.
            painter.drawLine(QPointF(at.x(), ty), QPointF(at.x(), plot.bottom()));
            painter.setBrush(TargetColour);
            painter.drawEllipse(at, 4, 4);
            painter.drawText(QRectF(at.x() + 4, ty - metrics.height() - 2, 200, metrics.height()),
                             Qt::AlignLeft | Qt::AlignBottom, Number(cross, data.style));
        }
    }
    painter.restore();
}

void PaintLegend(QPainter& painter, const QRectF& box, const StudyData& data, const StudyViewOptions& options) {
    const QFontMetricsF metrics(painter.font());
    // The height of the next entry. Both lambdas capture it by reference and move it down, so the
    // entries stack in the order of the calls.
    double y = box.top() + metrics.height() * 2;
    const double x = box.left() + 20;
    auto line = [&](const QPen& pen, const QString& text) {
        painter.setPen(pen);
        painter.drawLine(QPointF(x, y), QPointF(x + 36, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 44, y + metrics.ascent() / 2 - 1), text);
        y += metrics.height() * 1.6;
    };
    auto cross = [&](const QColor& colour, const QString& text) {
        painter.setPen(QPen(colour, 2));
        DrawCross(painter, QPointF(x + 18, y), 4);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 44, y + metrics.ascent() / 2 - 1), text);
        y += metrics.height() * 1.6;
    };
    line(QPen(GridColour, 2), QStringLiteral("grid (the report's values)"));
    line(QPen(ContinuousColour, 2, Qt::DashLine), QStringLiteral("continuous solution"));
    cross(RefusedColour, QStringLiteral("input refused"));
    cross(FailedColour, QStringLiteral("run failed"));
    if (options.target) {
        line(QPen(TargetColour, 1.5, Qt::DashDotLine),
             QStringLiteral("target %1 = %2 %3")
                 .arg(QuantityName(options.targetQuantity), Number(*options.target, data.style),
                      QuantityUnit(options.targetQuantity, data.unit)));
    }
}

// Cell edges halfway between neighbouring values, the outer ones as far out
// as the nearest inner one.
std::vector<std::pair<double, double>> CellSpans(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    // The result follows the order of `values`, not the sorted one; entries that are not finite
    // keep NaN edges, by which PaintMap knows to skip them.
    std::vector<std::pair<double, double>> spans(values.size(), {Nan, Nan});
    std::vector<std::size_t> finite;
    for (std::size_t i : order) {
        if (std::isfinite(values[i])) finite.push_back(i);
    }
    // Values 1, 2 and 4 give the cells 0.5 to 1.5, 1.5 to 3 and 3 to 5.
    for (std::size_t k = 0; k < finite.size(); ++k) {
        const double v = values[finite[k]];
        const double before = k > 0 ? values[finite[k - 1]] : Nan;
        const double after = k + 1 < finite.size() ? values[finite[k + 1]] : Nan;
        double low = std::isnan(before) ? Nan : (before + v) / 2;
        double high = std::isnan(after) ? Nan : (v + after) / 2;
        // The first value has no lower neighbour and mirrors its upper half-width; a lone value
        // gets a cell of width 1. This has to come before the next line, which mirrors the low
        // edge found here.
        if (std::isnan(low)) low = std::isnan(high) ? v - 0.5 : v - (high - v);
        if (std::isnan(high)) high = v + (v - low);
        spans[finite[k]] = {low, high};
    }
    return spans;
}

QColor MapColour(double t) {
    // From dark blue through teal and green to yellow: light where the
    // value is high, and legible in grey.
    static const QColor stops[] = {QColor(68, 1, 84), QColor(59, 82, 139), QColor(33, 145, 140),
                                   QColor(94, 201, 98), QColor(253, 231, 37)};
    // Five stops bound four segments, so 0.6 becomes 2.4: segment 2, four tenths of the way from
    // the third stop to the fourth.
    t = std::clamp(t, 0.0, 1.0) * 4;
    // At t = 1 the product is 4; holding k at 3 uses the end of the last segment instead of
    // reading past the last stop.
    const int k = std::min(3, static_cast<int>(t));
    const double f = t - k;
    const QColor& a = stops[k];
    const QColor& b = stops[k + 1];
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f);
}

// Paints the two-input study: cells coloured by one quantity, axes over them, marks where the
// target is met, then the colour bar and the key. The cells are painted whether or not a layout is
// wanted.
void PaintMap(QPainter& painter, const QRectF& area, const StudyData& data, const StudyViewOptions& options,
              StudyLayout* layout) {
    const QFontMetricsF metrics(painter.font());
    const std::vector<std::pair<double, double>> xs = CellSpans(data.values[0]);
    const std::vector<std::pair<double, double>> ys = CellSpans(data.values[1]);
    Range x, y, v;
    // The axes run over the cell edges, not the values themselves, and are not padded, so the
    // outer cells end exactly at the frame.
    for (const auto& s : xs) {
        x.Take(s.first);
        x.Take(s.second);
    }
    for (const auto& s : ys) {
        y.Take(s.first);
        y.Take(s.second);
    }
    // An index beyond the model's quantities is treated as no choice, and the map falls back to
    // the figure in options.mapQuantity.
    const std::optional<std::size_t> model =
        options.mapModelQuantity && *options.mapModelQuantity < data.modelQuantities.size() ? options.mapModelQuantity
                                                                                           : std::nullopt;
    const CurveQuantity shown =
        model ? CurveQuantity{QuantityName(data.modelQuantities[*model], data.modelFluid),
                              QuantityUnit(data.modelQuantities[*model], data.unit), std::nullopt, *model}
              : CurveQuantity{QuantityName(options.mapQuantity), QuantityUnit(options.mapQuantity, data.unit),
                              options.mapQuantity};
    // The colour scale spans the values of all points of the study, so the range must be complete
    // before the first cell is filled.
    for (const StudyPoint& p : data.points) {
        if (auto value = shown.Value(p, false)) v.Take(*value);
    }
    if (x.Empty()) x = {0, 1};
    if (y.Empty()) y = {0, 1};
    const double barWidth = 24;
    const double barLabels = metrics.horizontalAdvance(QStringLiteral("-0.00000e+00")) + metrics.height() + 16;
    const double left = metrics.horizontalAdvance(QStringLiteral("-0.00000e+00")) + metrics.height() + 10;
    // Leaves room on the right for the colour bar, its labels and its title, and below for the
    // tick labels, the axis title and the row of colour keys.
    const QRectF plot = area.adjusted(left, metrics.height(), -(barWidth + barLabels + 24),
                                      -2.4 * metrics.height() - 4 - metrics.height() * 1.6);
    const Frame frame(plot, x, y);
    if (layout) {
        layout->map = true;
        layout->panels.push_back({plot, x.low, x.high, y.low, y.high});
        layout->mapTitle = AxisTitle(shown.name, shown.unit);
        // Indexed like data.points. Entries stay empty for cells that are pending, refused, failed
        // or without a value.
        layout->mapValues.assign(data.points.size(), std::nullopt);
    }

    // The cells, then the axes over them.
    for (std::size_t i = 0; i < data.values[0].size(); ++i) {
        for (std::size_t j = 0; j < data.values[1].size(); ++j) {
            // An input that is not finite has no cell; such points are counted in the heading
            // instead.
            if (std::isnan(xs[i].first) || std::isnan(ys[j].first)) continue;
            const StudyPoint& p = data.points[data.Index(i, j)];
            // The rectangle is built from its top left and bottom right corners, and the top
            // belongs to the higher y value because the painter's y runs downwards.
            const QRectF cell = QRectF(frame.At(xs[i].first, ys[j].second), frame.At(xs[i].second, ys[j].first));
            const std::optional<double> value = shown.Value(p, false);
            // A solved point whose model was refused or failed has none
            // of the model's values: it shows as a refused one.
            const StudyStatus status = model && p.status == StudyStatus::Solved && !value ? StudyStatus::Refused
                                                                                         : p.status;
            switch (status) {
                case StudyStatus::Pending: painter.fillRect(cell, Qt::white); break;
                case StudyStatus::Refused: painter.fillRect(cell, QBrush(RefusedColour, Qt::BDiagPattern)); break;
                case StudyStatus::Failed: painter.fillRect(cell, FailedColour); break;
                case StudyStatus::Solved: {
                    // A coat weight of a study without the colour's density
                    // has no value: the note under the heading says so.
                    if (!value) {
                        painter.fillRect(cell, Qt::white);
                        break;
                    }
                    // If all values are equal there is no scale to divide by, and the cells take
                    // the middle colour.
                    const double t = v.high > v.low ? (*value - v.low) / (v.high - v.low) : 0.5;
                    painter.fillRect(cell, MapColour(t));
                    if (layout) layout->mapValues[data.Index(i, j)] = value;
                    break;
                }
            }
        }
    }
    PaintAxes(painter, frame, VariedTitle(data, 0), VariedTitle(data, 1), data.style);

    // Where the map meets the target: between neighbouring solved cells
    // whose values lie on either side of it.
    if (options.target) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(TargetColour);
        const double t = *options.target;
        // The target has its own quantity, which need not be the one the colours show.
        auto valueAt = [&](std::size_t i, std::size_t j) {
            return QuantityValue(data.points[data.Index(i, j)], options.targetQuantity);
        };
        auto mark = [&](double ax, double ay, double av, double bx, double by, double bv) {
            // A product of zero lets a cell lying exactly on the target count as a meeting. Equal
            // values are turned away, as the division below would be by zero.
            if (!((av - t) * (bv - t) <= 0) || av == bv) return;
            // With values 8 and 12 and a target of 9, f is 0.25, so the mark sits a quarter of the
            // way to the second cell.
            const double f = (t - av) / (bv - av);
            painter.drawEllipse(frame.At(ax + (bx - ax) * f, ay + (by - ay) * f), 3.5, 3.5);
        };
        // Neighbours on the map are neighbours in value, not in storage, so both inputs are walked
        // through sorted indices. The rows are the values of the first input, which runs along the
        // x axis.
        const std::vector<std::size_t> rowsByValue = [&] {
            std::vector<std::size_t> o(data.values[0].size());
            std::iota(o.begin(), o.end(), 0);
            std::stable_sort(o.begin(), o.end(),
                             [&](std::size_t a, std::size_t b) { return data.values[0][a] < data.values[0][b]; });
            return o;
        }();
        std::vector<std::size_t> columnsByValue(data.values[1].size());
        std::iota(columnsByValue.begin(), columnsByValue.end(), 0);
        std::stable_sort(columnsByValue.begin(), columnsByValue.end(),
                         [&](std::size_t a, std::size_t b) { return data.values[1][a] < data.values[1][b]; });
        for (std::size_t a = 0; a < rowsByValue.size(); ++a) {
            for (std::size_t b = 0; b < columnsByValue.size(); ++b) {
                const std::size_t i = rowsByValue[a], j = columnsByValue[b];
                const auto here = valueAt(i, j);
                if (!here) continue;
                // Looking just ahead, to the next row here and the next column below, visits every
                // neighbouring pair once.
                if (a + 1 < rowsByValue.size()) {
                    if (auto next = valueAt(rowsByValue[a + 1], j)) {
                        mark(data.values[0][i], data.values[1][j], *here, data.values[0][rowsByValue[a + 1]],
                             data.values[1][j], *next);
                    }
                }
                if (b + 1 < columnsByValue.size()) {
                    if (auto next = valueAt(i, columnsByValue[b + 1])) {
                        mark(data.values[0][i], data.values[1][j], *here, data.values[0][i],
                             data.values[1][columnsByValue[b + 1]], *next);
                    }
                }
            }
        }
        painter.restore();
    }

    // The colour bar with its unit.
    const QRectF bar(plot.right() + 24, plot.top(), barWidth, plot.height());
    // Runs from the bottom up, so that high values are at the top of the bar, as on a y axis.
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    // Steps 0, 5, 10, 15 and 20 fall on the five stops of MapColour, which is linear between them,
    // so the bar shows the same colours as the cells.
    for (int k = 0; k <= 20; ++k) gradient.setColorAt(k / 20.0, MapColour(k / 20.0));
    painter.fillRect(bar, gradient);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);
    if (!v.Empty()) {
        // A single value gets a padded scale with itself in the middle: 50 is shown on 45 to 55,
        // level with the middle colour its cells have.
        const Range shown = v.high > v.low ? v : Padded(v);
        for (double tick : Ticks(shown.low, shown.high)) {
            const double yy = bar.bottom() - (tick - shown.low) / (shown.high - shown.low) * bar.height();
            painter.drawLine(QPointF(bar.right(), yy), QPointF(bar.right() + 4, yy));
            painter.drawText(QRectF(bar.right() + 6, yy - metrics.height() / 2, barLabels, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, Number(tick, data.style));
        }
    }
    painter.save();
    painter.translate(bar.right() + barLabels + 8, bar.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-bar.height() / 2, -metrics.height(), bar.height(), metrics.height()), Qt::AlignCenter,
                     AxisTitle(shown.name, shown.unit));
    painter.restore();

    // What the other colours mean.
    double lx = plot.left();
    const double ly = area.bottom() - metrics.height() * 1.3;
    auto key = [&](const QBrush& brush, const QString& text) {
        const QRectF swatch(lx, ly, 16, metrics.height() * 0.9);
        painter.fillRect(swatch, brush);
        painter.setPen(Qt::black);
        painter.drawRect(swatch);
        painter.drawText(QPointF(lx + 22, ly + metrics.ascent() - 1), text);
        lx += 22 + metrics.horizontalAdvance(text) + 24;
    };
    key(QBrush(RefusedColour, Qt::BDiagPattern), QStringLiteral("input refused"));
    key(QBrush(FailedColour), QStringLiteral("run failed"));
    key(QBrush(Qt::white), QStringLiteral("not yet computed"));
    // Not made with the lambda, because the target is shown on the map as dots rather than as a
    // filled area.
    if (options.target) {
        painter.setBrush(TargetColour);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(QPointF(lx + 8, ly + metrics.height() * 0.45), 3.5, 3.5);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(lx + 22, ly + metrics.ascent() - 1),
                         QStringLiteral("%1 = %2 %3")
                             .arg(QuantityName(options.targetQuantity), Number(*options.target, data.style),
                                  QuantityUnit(options.targetQuantity, data.unit)));
    }
}

}  // namespace

// Paints the whole picture into `area` and puts the painter's state back afterwards. The body has
// to come last, since the heading and the notes decide how much height is left for it. `layout`
// may be null if no positions will be looked up.
void PaintStudy(QPainter& painter, const QRectF& area, const StudyData& data, const StudyViewOptions& options,
                StudyLayout* layout) {
    // The painting functions append their panels, so what an earlier painting recorded must be
    // cleared first.
    if (layout) *layout = StudyLayout{};
    painter.save();
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font());
    // Grows with every note and finally marks where the body begins.
    double headingHeight = metrics.height() * 1.8;
    painter.drawText(QRectF(area.left(), area.top(), area.width(), headingHeight), Qt::AlignCenter, Heading(data));
    // Lines under the heading: a view that no longer matches its inputs, in
    // red, and what the study held fixed; a narrow view wraps them rather
    // than cutting them.
    const auto note = [&](const QString& text, const QColor& colour) {
        if (text.isEmpty()) return;
        painter.setPen(colour);
        const QRectF room(area.left() + 6, area.top() + headingHeight, area.width() - 12, metrics.height() * 3);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        // Measured with the same room and flags as the drawing, so the next note starts below the
        // wrapped lines actually used.
        const QRectF used = metrics.boundingRect(room, flags, text);
        painter.drawText(room, flags, text);
        headingHeight += used.height() + metrics.height() * 0.3;
        painter.setPen(Qt::black);
    };
    if (options.outOfDate) {
        note(QStringLiteral("Out of date: the inputs have changed since this study ran"), QColor(200, 0, 0));
    }
    note(options.fixedInputs, QColor(60, 60, 60));
    // A map or a target of a figure the study has no values of: why (every
    // such figure needs the density, the dry coat weight the solids too).
    const bool map = data.varied.size() == 2;
    // At most one such note appears. The map's own figure comes before the target's, and a map of
    // a model's quantity skips the first test.
    std::optional<Figure> lacking;
    if (map && !options.mapModelQuantity && !data.Shows(options.mapQuantity)) {
        lacking = options.mapQuantity;
    } else if (options.target && !data.Shows(options.targetQuantity)) {
        lacking = options.targetQuantity;
    }
    // Two different reasons: a figure not held has no column in the data at all, while one that is
    // held lacks an input it is computed from.
    if (lacking && !data.held[static_cast<int>(*lacking)]) {
        note(QStringLiteral("No %1: the sweep's CSV, of an earlier version, has no column of it")
                 .arg(QuantityName(*lacking).toLower()),
             QColor(200, 0, 0));
    } else if (lacking) {
        note(QStringLiteral("No %1: the study ran without the coating colour's %2")
                 .arg(QuantityName(*lacking).toLower(),
                      data.densityGiven ? QStringLiteral("solids") : QStringLiteral("density")),
             QColor(200, 0, 0));
    }
    const QRectF body = area.adjusted(6, headingHeight, -6, -4);
    if (map) {
        PaintMap(painter, body, data, options, layout);
    } else if (data.varied.size() == 1) {
        // A panel for each figure of the study that it has values of, three
        // to a row, and the legend in the cell after the last.
        std::vector<CurveQuantity> shown;
        for (const Figure f : StudyFigures) {
            if (data.Shows(f)) shown.push_back({QuantityName(f), QuantityUnit(f, data.unit), f});
        }
        // Of a continuous model, its film and the coat weights the film
        // gives: a panel for each of its figures would leave none room to
        // be read.
        for (const std::size_t k : ShownModelQuantities(data)) {
            const ModelQuantity& q = data.modelQuantities[k];
            shown.push_back({QuantityName(q, data.modelFluid), QuantityUnit(q, data.unit), std::nullopt, k});
        }
        constexpr int Across = 3;
        const int panels = static_cast<int>(shown.size());
        // Rounds up, counting the legend as one more cell: 5 panels fill 2 rows with it, 6 panels
        // need a third.
        const int rows = (panels + 1 + Across - 1) / Across;
        const double w = body.width() / Across, h = body.height() / rows;
        const auto cell = [&](int k) { return QRectF(body.left() + (k % Across) * w, body.top() + (k / Across) * h, w, h); };
        for (int k = 0; k < panels; ++k) {
            PaintCurvePanel(painter, cell(k).adjusted(2, 2, -2, -2), data, shown[k], options, layout);
        }
        PaintLegend(painter, cell(panels), data, options);
    }
    painter.restore();
}

// Returns indices into data.modelQuantities, which also serve as CurveQuantity::modelIndex. Of the
// quantities in figure form, those whose figure is HpOf their block are kept; quantities of any
// other form all pass.
std::vector<std::size_t> ShownModelQuantities(const StudyData& data) {
    std::vector<std::size_t> shown;
    for (std::size_t k = 0; k < data.modelQuantities.size(); ++k) {
        const ModelQuantity& q = data.modelQuantities[k];
        if (q.form == ModelQuantityForm::Figure && q.figure != HpOf(q.block)) continue;
        shown.push_back(k);
    }
    return shown;
}

// Finds the index in data.points nearest to a position, or nothing outside the plots. In a curve
// panel just the x position counts, so the pointer need not be near the curve; on a map the
// nearest values name the cell under it, as cell edges lie halfway between values.
std::optional<std::size_t> PointAt(const StudyLayout& layout, const StudyData& data, QPointF position) {
    for (const StudyPanel& panel : layout.panels) {
        if (!panel.plot.contains(position)) continue;
        // The inverse of Frame::At: on a plot starting at 100 and 200 wide, with x from 0 to 10,
        // position 150 gives 2.5. The y value counts down from yHigh because positions are
        // measured from the top.
        const double x = panel.xLow + (position.x() - panel.plot.left()) / panel.plot.width() * (panel.xHigh - panel.xLow);
        const double y = panel.yHigh - (position.y() - panel.plot.top()) / panel.plot.height() * (panel.yHigh - panel.yLow);
        auto nearest = [](const std::vector<double>& values, double v) -> std::optional<std::size_t> {
            std::optional<std::size_t> best;
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (!std::isfinite(values[i])) continue;
                // The strict comparison keeps the earlier index when two values are equally near.
                if (!best || std::abs(values[i] - v) < std::abs(values[*best] - v)) best = i;
            }
            return best;
        };
        const auto i = nearest(data.values[0], x);
        if (!i) return std::nullopt;
        if (!layout.map) return data.Index(*i);
        const auto j = nearest(data.values[1], y);
        if (!j) return std::nullopt;
        return data.Index(*i, *j);
    }
    return std::nullopt;
}

namespace {

// Walks the points of a one-input study in the order of the input, handing
// each neighbouring pair whose quantity both points have to `visit(xa, a,
// xb, b, last)`, `last` for the final pair.
template <typename Visit>
void ForEachNeighbourPair(const StudyData& data, Figure quantity, Visit visit) {
    // Neighbours are defined along a single input, so a study with two visits nothing, and both
    // target functions return an empty list for it.
    if (data.varied.size() != 1) return;
    const std::vector<std::size_t> order = ByValue(data);
    // Adding on the left instead of subtracting from the size keeps an empty order from wrapping
    // round to a huge unsigned number.
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        const auto a = QuantityValue(data.points[data.Index(order[k])], quantity);
        const auto b = QuantityValue(data.points[data.Index(order[k + 1])], quantity);
        // A missing value breaks the chain: no target is sought across a gap, just as the panel
        // draws no line there.
        if (!a || !b) continue;
        visit(data.values[0][order[k]], *a, data.values[0][order[k + 1]], *b, k + 2 == order.size());
    }
}

}  // namespace

// Returns the intervals of the input, between neighbouring points, in which the quantity meets the
// target.
std::vector<std::pair<double, double>> TargetBrackets(const StudyData& data, Figure quantity, double target) {
    std::vector<std::pair<double, double>> brackets;
    ForEachNeighbourPair(data, quantity, [&](double xa, double a, double xb, double b, bool last) {
        // Two points at the same input enclose no interval that could be searched further.
        if (xa == xb) return;
        // The strict sign test leaves out pairs that merely touch the target, so a hit on a point
        // is credited to the pair starting there. Values 3, 5, 7 at inputs 1, 2, 3 with target 5
        // give just (2, 3). The final point starts no pair, hence the test with `last`.
        if (a == target || (a - target) * (b - target) < 0 || (last && b == target)) brackets.emplace_back(xa, xb);
    });
    return brackets;
}

// Returns the inputs at which straight lines between neighbouring points meet the target, in
// rising order.
std::vector<double> TargetCrossings(const StudyData& data, Figure quantity, double target) {
    std::vector<double> crossings;
    ForEachNeighbourPair(data, quantity, [&](double xa, double a, double xb, double b, bool last) {
        if (a == target) {
            crossings.push_back(xa);
        } else if ((a - target) * (b - target) < 0) {
            // From 4 at input 10 to 8 at input 20, a target of 5 is met at 12.5. The values lie on
            // opposite sides of the target here, so b - a cannot be zero.
            crossings.push_back(xa + (xb - xa) * (target - a) / (b - a));
        }
        // Not an else branch: if both ends of the final pair lie on the target, both are reported.
        if (last && b == target) crossings.push_back(xb);
    });
    return crossings;
}

// The file name decides the format, and an unrecognised one returns false before any file is
// opened. QSaveFile replaces an existing file at commit, so the early returns leave the old
// picture as it was.
bool SaveStudyPicture(const QString& fileName, const StudyData& data, const StudyViewOptions& options) {
    const std::optional<PictureFormat> format = PictureFormatOf(fileName);
    if (!format) return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QRectF page(QPointF(0, 0), QSizeF(StudyPictureSize));
    if (*format == PictureFormat::Png) {
        QImage image(StudyPictureSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            PaintStudy(painter, page, data, options);
        }
        if (!image.save(&file, "PNG")) return false;
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Fonts sized in points become pixels through the device's resolution; taking the screen's
        // keeps the text in proportion to the fixed page size. Without a screen 96 is used.
        svg.setResolution(qRound(screen ? screen->logicalDotsPerInchY() : 96.0));
        svg.setSize(StudyPictureSize);
        svg.setViewBox(page.toRect());
        svg.setTitle(QStringLiteral("Vantrel parameter study"));
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        PaintStudy(painter, page, data, options);
        // Ended explicitly so that the generator has finished writing to the file before commit.
        painter.end();
    }
    // Reports false if an earlier write failed or the finished file could not be put in place.
    return file.commit();
}

}  // namespace vantrel
