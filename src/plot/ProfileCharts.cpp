#include "plot/ProfileCharts.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "numbertext/NumberText.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

// The pressure and gradient colours also tint the labels and titles of their axes, which ties each
// curve to its scale.
const QColor PressureColour(0, 70, 200);
const QColor GradientColour(220, 110, 0);
// Shared by the marker on the pressure curve and the velocity profile at the same node.
const QColor MaximumColour(200, 0, 0);
const QColor GapColour(0, 140, 90);
const QColor UpstreamColour(0, 140, 90);
const QColor ExitColour(0, 70, 200);
const QColor ChosenColour(60, 60, 60);

// Tick labels: six significant digits, written with the program's decimal
// separator (a localized format needs an explicit precision).
const QString TickFormat = QStringLiteral("%.6g");

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Lengths to the report's decimals for a position: 3 in millimetres, 4 in
// centimetres.
QString Length(const ProfileSnapshot& run, double value) {
    // Both choices resolve the same distance, since 0.001 mm is 0.0001 cm.
    const int decimals = run.Unit() == UnitMode::Millimetre ? 3 : 4;
    return Text(FormatNumber(value, NumberForm::Fixed, 15, decimals, run.Style())) + ' ' +
           QString::fromLatin1(run.LengthUnit());
}

QString AxisTitle(const char* quantity, const char* unit) {
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(quantity), QString::fromLatin1(unit));
}

QLocale ChartLocale(NumberStyle style) {
    // The German locale stands in for any style with a decimal comma. Its group separator is a
    // point, so groups are switched off below; otherwise 12000 would read 12.000.
    QLocale locale = style.decimalSeparator == ',' ? QLocale(QLocale::German) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QChart* NewChart(const QString& title, NumberStyle style) {
    // The chart has no parent here, so it belongs to the caller until a scene or view takes it.
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    // Without this the tick labels ignore the chart's locale and keep a decimal point.
    chart->setLocalizeNumbers(true);
    chart->setLocale(ChartLocale(style));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The charts stand close together; the room goes to the curves.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(6, 4, 6, 4));
    return chart;
}

QValueAxis* NewAxis(const QString& title, const QColor& colour = Qt::black) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(TickFormat);
    axis->setTitleBrush(colour);
    axis->setLabelsColor(colour);
    return axis;
}

// A range with room for a flat profile, rounded out to nice ticks.
void SetNiceRange(QValueAxis* axis, double low, double high) {
    // A flat range is widened by a tenth of its value on each side, so 5 to 5 becomes 4.5 to 5.5.
    // At zero a tenth would still be nothing, so 1 is used instead.
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::abs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    axis->setRange(low, high);
    axis->applyNiceNumbers();
}

// The smallest step of the 1, 2, 2.5, 5 series not below `least`.
double NiceStep(double least) {
    // The argument must be above zero because its logarithm is taken. For 0.037 the decade is
    // 0.01; 0.01, 0.02 and 0.025 fall short, so the step is 0.05.
    const double decade = std::pow(10.0, std::floor(std::log10(least)));
    for (double mantissa : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The slack keeps a value that misses a round step only by rounding error from being
        // pushed up to the next one.
        if (mantissa * decade >= least * (1 - 1e-12)) return mantissa * decade;
    }
    return 10 * decade;
}

// The lowest and highest value an axis has to show.
struct Span {
    double low;
    double high;
};

// Gives two axes that share a chart's grid the same ticks with zero on the
// same line, so that the grid reads for both and the zero of the gradient
// is the zero of the pressure. Each span must include zero.
void AlignZeros(QValueAxis* left, Span l, QValueAxis* right, Span r) {
    for (Span* s : {&l, &r}) {
        // A curve that is zero throughout has an empty span; giving it a height of 1 keeps the
        // divisions by the span, and the logarithm in NiceStep, defined.
        if (!(s->high > s->low)) s->high = s->low + 1;
    }
    double bestWaste = std::numeric_limits<double>::infinity();
    int bestIntervals = 0, bestBelow = 0;
    double bestLeft = 0, bestRight = 0;
    // Tries each way of splitting 4 to 8 intervals into some below and some above zero. Both axes
    // use the same split, which is what puts their zeros on one grid line; only their steps
    // differ.
    for (int intervals = 4; intervals <= 8; ++intervals) {
        for (int below = 0; below <= intervals; ++below) {
            const int above = intervals - below;
            auto step = [&](const Span& s) {
                // A side that holds values but gets no intervals cannot be shown, and NaN marks
                // the split as unusable.
                if ((s.low < 0 && below == 0) || (s.high > 0 && above == 0)) return std::nan("");
                // The step must cover the more demanding side. For -20 to 100 with 1 interval
                // below and 4 above, the sides need 20 and 25, so the step is 25 and the axis runs
                // from -25 to 100.
                const double need = std::max(below ? -s.low / below : 0.0, above ? s.high / above : 0.0);
                return NiceStep(need);
            };
            const double ls = step(l);
            const double rs = step(r);
            if (std::isnan(ls) || std::isnan(rs)) continue;
            // How much of each axis the curves leave empty.
            const double waste = intervals * ls / (l.high - l.low) + intervals * rs / (r.high - r.low);
            // Each term is the axis length over its span, so 2 is a perfect fit. The margin keeps
            // the earlier split on a tie: for spans 0 to 100 and -50 to 50, 2 below with 2 above
            // and 2 below with 4 above both give 3, and the former stays.
            if (waste < bestWaste - 1e-9) {
                bestWaste = waste;
                bestIntervals = intervals;
                bestBelow = below;
                bestLeft = ls;
                bestRight = rs;
            }
        }
    }
    const int above = bestIntervals - bestBelow;
    left->setRange(-bestBelow * bestLeft, above * bestLeft);
    right->setRange(-bestBelow * bestRight, above * bestRight);
    // Both ends carry a tick, so there is one more tick than intervals.
    left->setTickCount(bestIntervals + 1);
    right->setTickCount(bestIntervals + 1);
    // The ticks of both axes now fall on the same heights, so the left axis draws the grid for
    // both.
    right->setGridLineVisible(false);
}

QLineSeries* NewLine(const char* name, const QString& legend, const QColor& colour,
                     Qt::PenStyle style = Qt::SolidLine) {
    auto* series = new QLineSeries;
    // The object name is the fixed key for finding the series later, while the legend text may
    // change.
    series->setObjectName(QString::fromLatin1(name));
    series->setName(legend);
    series->setPen(QPen(colour, 2, style));
    return series;
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    // The series has to be in the chart before an axis can be attached to it, and the axes must
    // have been added to the same chart beforehand.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QValueAxis* NewPositionAxis(const ProfileSnapshot& run) {
    return NewAxis(AxisTitle("Position x", run.LengthUnit()));
}

// Ticks at whole multiples of a 1-2-2.5-5 step, some five of them, however
// the range is cut: a zoomed axis reads 4.4, 4.5, 4.6, not 4.49497.
void SetRoundTicks(QValueAxis* axis, double low, double high) {
    axis->setRange(low, high);
    // An empty range has no step to compute, and NiceStep needs a positive number.
    if (!(high > low)) return;
    axis->setTickType(QValueAxis::TicksDynamic);
    // Counting from 0 instead of the range's start is what makes the ticks round. From 4.37 to
    // 4.93 a fifth is 0.112, the step becomes 0.2 and the ticks fall at 4.4, 4.6 and 4.8.
    axis->setTickAnchor(0);
    axis->setTickInterval(NiceStep((high - low) / 5));
}

// The nodes drawn between positions low and high, with the one on either
// side, whose segments cross the edges.
std::pair<int, int> NodesWithin(const ProfileSnapshot& run, PositionRange range) {
    // Relies on positions rising with the node number. With nodes at 0, 1, 2, 3 and 4, a range of
    // 1.5 to 2.5 gives nodes 1 to 3.
    int first = 0;
    while (first < run.N() && run.X(first + 1) < range.low) ++first;
    int last = run.N();
    while (last > first && run.X(last - 1) > range.high) --last;
    return {first, last};
}

QValueAxis* AxisOf(const QChart& chart, const char* seriesName, Qt::Orientation orientation) {
    for (QAbstractSeries* series : chart.series()) {
        if (series->objectName() != QLatin1String(seriesName)) continue;
        for (QAbstractAxis* axis : series->attachedAxes()) {
            if (axis->orientation() == orientation) return qobject_cast<QValueAxis*>(axis);
        }
    }
    // ShowPositions relies on this null to tell a pressure chart from a gap chart.
    return nullptr;
}

QList<QPointF> ProfilePoints(const ProfileSnapshot& run, int node, HeightScale scale) {
    QList<QPointF> points;
    points.reserve(VelocityPoints);
    for (int k = 0; k < VelocityPoints; ++k) {
        // Either way point k lies k tenths of the way up the gap; only the measure differs.
        // Velocity is the horizontal coordinate.
        const double height = scale == HeightScale::Length ? run.Height(node, k) : k / 10.0;
        points.append(QPointF(run.V(node, k), height));
    }
    return points;
}



// The chosen profile is named by its node; the others by their place.
QString ChosenLegend(int node) { return QStringLiteral("node %1").arg(node); }

}  // namespace

QChart* NewPressureChart(const ProfileSnapshot& run) {
    QChart* chart = NewChart(QStringLiteral("Pressure along the bead"), run.Style());
    const int n = run.N();
    QList<QPointF> pressure;
    QList<QPointF> gradient;
    pressure.reserve(n + 1);
    gradient.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        pressure.append(QPointF(run.X(i), run.P(i)));
        gradient.append(QPointF(run.X(i), run.DPdx(i)));
    }
    QValueAxis* x = NewPositionAxis(run);
    QValueAxis* pAxis = NewAxis(AxisTitle("Pressure P", "Pa"), PressureColour);
    // Short: on a small window the axis is short, and the legend names it.
    QValueAxis* gAxis = NewAxis(AxisTitle("dP/dx", run.GradientUnit()), GradientColour);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(pAxis, Qt::AlignLeft);
    chart->addAxis(gAxis, Qt::AlignRight);

    // The gradient first, so that the pressure is drawn over it.
    QLineSeries* gSeries = NewLine("dPdx", QStringLiteral("dP/dx"), GradientColour, Qt::DashLine);
    gSeries->replace(gradient);
    Attach(chart, gSeries, x, gAxis);
    QLineSeries* pSeries = NewLine("P", QStringLiteral("P"), PressureColour);
    pSeries->replace(pressure);
    Attach(chart, pSeries, x, pAxis);

    // The marker sits on the curve, at the node of the maximum; its legend
    // gives the position the report states, and the pressure to five
    // significant digits, however small it is.
    auto* maximum = new QScatterSeries;
    maximum->setObjectName(QStringLiteral("Pmax"));
    maximum->setName(QStringLiteral("Pmax = %1 Pa at x = %2")
                         .arg(Text(FormatNumber(run.Pmax(), NumberForm::General, 5, 0, run.Style())),
                              Length(run, run.XPmax())));
    maximum->setColor(MaximumColour);
    maximum->setBorderColor(Qt::white);
    maximum->setMarkerSize(11);
    maximum->append(run.X(run.MaxNode()), run.Pmax());
    Attach(chart, maximum, x, pAxis);
    ShowPositions(*chart, run, BeadRange(run));
    return chart;
}

QChart* NewGapChart(const ProfileSnapshot& run) {
    QChart* chart = NewChart(QStringLiteral("Gap along the bead"), run.Style());
    const int n = run.N();
    QList<QPointF> gap;
    gap.reserve(n + 1);
    for (int i = 0; i <= n; ++i) gap.append(QPointF(run.X(i), run.H(i)));
    QValueAxis* x = NewPositionAxis(run);
    QValueAxis* h = NewAxis(AxisTitle("Gap H", run.LengthUnit()));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(h, Qt::AlignLeft);
    QLineSeries* series = NewLine("H", QStringLiteral("H"), GapColour);
    series->replace(gap);
    Attach(chart, series, x, h);
    // The title and the axis already name the only curve.
    chart->legend()->hide();
    ShowPositions(*chart, run, BeadRange(run));
    return chart;
}

QChart* NewVelocityChart(const ProfileSnapshot& run, int chosenNode, HeightScale scale) {
    QChart* chart = NewChart(QStringLiteral("Velocity across the gap"), run.Style());
    // Starting from zero keeps zero velocity on the axis even when the run's velocities all have
    // one sign.
    double vLow = 0, vHigh = 0, yHigh = 0;
    for (int i = 0; i <= run.N(); ++i) {
        for (int k = 0; k < VelocityPoints; ++k) {
            vLow = std::min(vLow, run.V(i, k));
            vHigh = std::max(vHigh, run.V(i, k));
        }
        yHigh = std::max(yHigh, run.H(i));
    }
    QValueAxis* v = NewAxis(AxisTitle("Velocity V", run.SpeedUnit()));
    SetNiceRange(v, vLow, vHigh);
    QValueAxis* y = nullptr;
    if (scale == HeightScale::Length) {
        y = NewAxis(AxisTitle("Height y", run.LengthUnit()));
        SetNiceRange(y, 0, yHigh);
    } else {
        y = NewAxis(QStringLiteral("Height y/H (-)"));
        y->setRange(0, 1);
        // Six ticks make five intervals of 0.2.
        y->setTickCount(6);
    }
    chart->addAxis(v, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // One row per curve; the text pointers are borrowed and must outlive the loop that reads them.
    struct Profile {
        const char* name;
        const char* what;
        int node;
        QColor colour;
        Qt::PenStyle style;
    };
    // Holds the bytes that the last row of the table points to; a temporary in its place would be
    // gone before the loop reads it.
    const QByteArray chosen = ChosenLegend(chosenNode).toLatin1();
    const Profile profiles[] = {
        // A dash style each, so that curves lying on one another still show.
        {"exit", "exit", run.N(), ExitColour, Qt::SolidLine},
        {"maximum", "Pmax", run.MaxNode(), MaximumColour, Qt::DashDotLine},
        {"upstream", "node 0", 0, UpstreamColour, Qt::DotLine},
        {"chosen", chosen.constData(), chosenNode, ChosenColour, Qt::DashLine},
    };
    for (const Profile& profile : profiles) {
        QLineSeries* series = NewLine(profile.name, QString::fromLatin1(profile.what), profile.colour, profile.style);
        // Besides marking the tenths, visible points make PrepareCurvesForVectorFile keep every
        // point of these curves.
        series->setPointsVisible(true);
        series->replace(ProfilePoints(run, profile.node, scale));
        Attach(chart, series, v, y);
    }
    return chart;
}

void ShowChosenProfile(QChart& velocityChart, const ProfileSnapshot& run, int chosenNode, HeightScale scale) {
    for (QAbstractSeries* series : velocityChart.series()) {
        if (series->objectName() != QLatin1String("chosen")) continue;
        series->setName(ChosenLegend(chosenNode));
        // The cast holds because NewVelocityChart creates this series through NewLine. The scale
        // must be the one the chart was built with, since the height axis is left as it is.
        static_cast<QLineSeries*>(series)->replace(ProfilePoints(run, chosenNode, scale));
    }
}

int DefaultChosenNode(const ProfileSnapshot& run) {
    // The node whose profile lies farthest from the three always drawn
    // (node 0, the maximum, the exit): mid-bead the wedge is wide and its
    // profile lies on that of node 0. Profiles are compared point by point
    // at the same tenths of the gap; the first node of the largest distance
    // wins.
    const int fixed[] = {0, run.MaxNode(), run.N()};
    int best = run.N() / 2;
    // Starting below zero lets a distance of 0 count, so node 0 is returned when all profiles
    // coincide.
    double bestDistance = -1;
    for (int i = 0; i <= run.N(); ++i) {
        double nearest = std::numeric_limits<double>::infinity();
        // A node scores its distance to the closest of the three, where a distance is the largest
        // velocity difference at any one height. Distances of 4, 7 and 3 score 3, and the three
        // nodes themselves score 0.
        for (int f : fixed) {
            double distance = 0;
            for (int k = 0; k < VelocityPoints; ++k) distance = std::max(distance, std::abs(run.V(i, k) - run.V(f, k)));
            nearest = std::min(nearest, distance);
        }
        if (nearest > bestDistance) {
            bestDistance = nearest;
            best = i;
        }
    }
    return best;
}

PositionRange BeadRange(const ProfileSnapshot& run) { return {run.X(0), run.X(run.N())}; }

PositionRange WithinBead(const ProfileSnapshot& run, PositionRange wanted) {
    const PositionRange bead = BeadRange(run);
    const double width = wanted.high - wanted.low;
    // Written as a negation so that a width that is not a number also gives the whole bead.
    if (!(width > 0) || width >= bead.high - bead.low) return bead;
    // The range is shifted and keeps its width, so moving past an end does not change the zoom. On
    // a bead from 0 to 10, -1 to 3 becomes 0 to 4 and 8 to 12 becomes 6 to 10. The width is below
    // the bead's here, so only one end can stick out.
    if (wanted.low < bead.low) return {bead.low, bead.low + width};
    if (wanted.high > bead.high) return {bead.high - width, bead.high};
    return wanted;
}

void ShowPositions(QChart& chart, const ProfileSnapshot& run, PositionRange range) {
    // Includes the neighbours just outside the range, so the vertical axes also fit the segments
    // that cross its edges.
    const auto [first, last] = NodesWithin(run, range);
    if (QValueAxis* pAxis = AxisOf(chart, "P", Qt::Vertical)) {
        SetRoundTicks(AxisOf(chart, "P", Qt::Horizontal), range.low, range.high);
        // Both spans start at zero and only grow, which meets the condition of AlignZeros that
        // each includes zero.
        Span p{0, 0};
        Span g{0, 0};
        for (int i = first; i <= last; ++i) {
            p = {std::min(p.low, run.P(i)), std::max(p.high, run.P(i))};
            g = {std::min(g.low, run.DPdx(i)), std::max(g.high, run.DPdx(i))};
        }
        AlignZeros(pAxis, p, AxisOf(chart, "dPdx", Qt::Vertical), g);
    }
    if (QValueAxis* hAxis = AxisOf(chart, "H", Qt::Vertical)) {
        SetRoundTicks(AxisOf(chart, "H", Qt::Horizontal), range.low, range.high);
        // The gap axis keeps zero as its lower end and refits its top, so zooming in on a narrow
        // part enlarges it.
        double high = 0;
        for (int i = first; i <= last; ++i) high = std::max(high, run.H(i));
        SetNiceRange(hAxis, 0, high);
    }
}

QString NodeCaption(const ProfileSnapshot& run, int node) {
    return QStringLiteral("node %1, x = %2, H = %3").arg(node).arg(Length(run, run.X(node)), Length(run, run.H(node)));
}

QString RunHeading(const ProfileSnapshot& run) {
    const RunParameters& c = run.Run().Parameters;
    const RunResults& r = run.Run().Results;
    // Selects the decimals of Hp, 5 in millimetres and 6 in centimetres; the last digit means the
    // same length in both.
    const bool mm = run.Unit() == UnitMode::Millimetre;
    // The run is stored in centimetres. The speed U takes the same factor, because only its length
    // part changes with the unit.
    const long double scale = UnitsOf(run.Unit()).lengthFactor;
    const QString length = QString::fromLatin1(run.LengthUnit());
    const NumberStyle style = run.Style();
    auto value = [style](long double v) { return Text(NumberToText(v, style)); };
    // The coating thickness as the report writes it.
    const QString hp = Text(mm ? FormatNumber(r.Hp * scale, NumberForm::Fixed, 8, 5, style)
                               : FormatNumber(r.Hp, NumberForm::Fixed, 8, 6, style));
    // All eight strings go in with one call, so the length unit can fill %7 three times and no
    // inserted text is searched for further places.
    return QStringLiteral("L = %1 %7,  H0 = %2 %7,  ht = %3 %7,  θ = %4°,  U = %5 %8,  μ = %6 Pa·s")
               .arg(value(c.L * scale), value(c.H0 * scale), value(c.ht * scale), value(c.theta),
                    value(c.U * scale), value(c.mu), length, QString::fromLatin1(run.SpeedUnit())) +
           QStringLiteral("   →   Hp = %1 %2,  Hp/H0 = %3")
               .arg(hp, length, Text(FormatNumber(r.HpRatio, NumberForm::Fixed, 7, 4, style)));
}

}  // namespace vantrel
