/*
 * Derives a run's figures in its own unit, sets them beside the closed-form solution and words the
 * difference. FiguresOf starts from SolvedFiguresOf and adds the loads, the continuous figures and
 * three measures of how coarse the grid is for this blade. AccuracyLines needs that full set, and
 * asks GridDifferenceCause for a reason only when some difference passes the threshold.
 */
#include "quantities/RunFigures.h"

#include <charconv>
#include <cmath>

#include "model/BladeLoad.h"
#include "model/ClosedFormPressure.h"
#include "model/GapHeight.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

// std::to_chars ignores the locale and writes ".", so the style's separator is put in afterwards.
// It adds no terminating null, hence the string is built up to r.ptr.
std::string Text(double value, std::chars_format form, int precision, NumberStyle style) {
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, form, precision);
    std::string text(buffer, r.ptr);
    for (char& c : text) {
        if (c == '.') c = style.decimalSeparator;
    }
    return text;
}

}  // namespace

// A negative number brings its own sign and zero gets none: 0.0123 gives "+1.2 %", -0.05 gives
// "-5.0 %".
std::string PercentText(double relative, NumberStyle style) {
    const std::string text = Text(relative * 100, std::chars_format::fixed, 1, style);
    return (relative > 0 ? "+" : "") + text + " %";
}

RunFigures SolvedFiguresOf(const RunState& state) {
    const RunResults& r = state.Results;
    const DisplayUnits& units = UnitsOf(state.Unit);
    RunFigures f;
    f.Q = DisplayValue(r.Q, units.flowFactor);
    f.Hp = DisplayValue(r.Hp, units.lengthFactor);
    f.HpRatio = r.HpRatio;
    f.Pmax = r.Pmax;
    f.xPmax = DisplayValue(r.xPmax, units.lengthFactor);
    return f;
}

RunFigures FiguresOf(const RunState& state) {
    const RunParameters& p = state.Parameters;
    const DisplayUnits& units = UnitsOf(state.Unit);
    const ContinuousSolution continuous = ClosedFormSolution(p);

    RunFigures f = SolvedFiguresOf(state);
    f.Load = BladeLoad(state.Nodes);
    f.HpContinuous = DisplayValue(continuous.Hp, units.lengthFactor);
    f.PmaxContinuous = continuous.Pmax;
    f.xPmaxContinuous = DisplayValue(continuous.xPmax, units.lengthFactor);
    f.LoadContinuous = continuous.Load;
    const long double a = (static_cast<long double>(p.theta) / 180) * Pi;
    // With 60 degrees, a 0.02 mm gap and 0.01 mm spacing this is 1.732 * 0.01 / 0.02, about 0.87.
    f.SlopeRatio = static_cast<double>(std::tan(a) * NodeSpacing / p.H0);
    // The land is capped at the bead width so that the wedge's length cannot turn negative. A 0.1
    // mm blade at 60 degrees has a land of 0.115 mm, or 11.5 spacings, which leaves 488.5 of a 5
    // mm bead to the wedge.
    const long double land = std::fmin(p.ht / std::sin(a), static_cast<long double>(p.L));
    f.LandSpacings = static_cast<double>(land / NodeSpacing);
    f.WedgeSpacings = static_cast<double>((p.L - land) / NodeSpacing);
    return f;
}

double RelativeDifference(double grid, double continuous) {
    // Avoids dividing by zero; the figure then counts as no difference.
    if (continuous == 0) return 0;
    return static_cast<double>((static_cast<long double>(grid) - continuous) / continuous);
}

std::string GridDifferenceCause(const RunFigures& f, NumberStyle style) {
    // The cause whose measure of the grid's error is largest.
    const double overWedge = f.WedgeSpacings > 0 ? 1 / f.WedgeSpacings : 0;
    // A part of no length measures 0, so it is not divided by and cannot be named as the cause.
    const double overLand = f.LandSpacings > 0 ? 1 / f.LandSpacings : 0;
    const auto spacings = [&](double count) { return Text(count, std::chars_format::general, 3, style); };
    if (overWedge > f.SlopeRatio && overWedge >= overLand) {
        return "Cause: the wedge spans only " + spacings(f.WedgeSpacings) +
               " spacings of 10 um, too few for the grid to follow its pressure rise closely (one spacing is 1/" +
               spacings(f.WedgeSpacings) + " of it).";
    }
    // Here the land's measure also exceeds the wedge's, or the branch above would have returned.
    // Ties with the slope ratio fall through to the last cause.
    if (overLand > f.SlopeRatio) {
        return "Cause: the land spans only " + spacings(f.LandSpacings) +
               " spacings of 10 um, too few for the grid to follow its pressure drop closely (one spacing is 1/" +
               spacings(f.LandSpacings) + " of it).";
    }
    return "Cause: the grid takes the gap as constant over each 10 um spacing, and where the wedge meets the "
           "land it opens within one spacing by tan(theta) * dx / H0 = " +
           Text(f.SlopeRatio, std::chars_format::general, 3, style) + " of the minimum gap.";
}

std::vector<std::string> AccuracyLines(const RunFigures& f, NumberStyle style, double threshold) {
    struct Compared {
        const char* name;
        double relative;
    };
    const Compared compared[] = {{"Hp", RelativeDifference(f.Hp, f.HpContinuous)},
                                 {"Pmax", RelativeDifference(f.Pmax, f.PmaxContinuous)},
                                 {"load", RelativeDifference(f.Load, f.LoadContinuous)}};
    std::string differences;
    for (const Compared& c : compared) {
        // The negated comparison also drops NaN, which a plain "<=" would let through; a
        // difference equal to the threshold is left out too.
        if (!(std::fabs(c.relative) > threshold)) continue;
        differences += differences.empty() ? "" : ", ";
        differences += std::string(c.name) + " " + PercentText(c.relative, style);
    }
    if (differences.empty()) return {};
    return {"Grid against continuous solution: " + differences, GridDifferenceCause(f, style)};
}

}  // namespace vantrel
