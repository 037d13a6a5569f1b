/*
 * Tests a run's inputs against four limits of the thin-film model and writes one sentence for each
 * limit passed. ValidityNotes screens out conditions no run solves, derives slope, land, wedge and
 * widest gap in cm, and then applies the tests independently in a fixed order, so several notes
 * can come together. The two flow formulas supply the figures; lengths change to the run's unit
 * only when their text is made.
 */
#include "run/ValidityNotes.h"

#include <cmath>

#include "model/GapHeight.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

long double Radians(double degrees) { return degrees * Pi / 180; }

std::string Number(double value, NumberStyle style) { return SignificantText(value, 3, style); }

std::string Length(double cm, UnitMode unit, NumberStyle style) {
    const DisplayUnits& units = UnitsOf(unit);
    return Number(DisplayValue(cm, units.lengthFactor), style) + " " + units.length;
}

}  // namespace

// Both pressures are coefficients of mu U / r, so that factor cancels and only the angle remains.
// At 45 degrees sin^2 is 0.5 and theta^2 is 0.617: 1 / 0.117 = 8.56 against 6 gives 1.43. An angle
// of 0 would divide zero by zero; ValidityNotes calls this only beyond SteepSlope.
double CornerFlowFactor(double thetaDegrees) {
    const long double theta = Radians(thetaDegrees);
    const long double s = std::sin(theta);
    const long double exact = 2 * s * s / (theta * theta - s * s);
    const long double t = std::tan(theta);
    const long double lubrication = 6 / (t * t);
    return static_cast<double>(exact / lubrication);
}

double ReducedReynoldsNumber(const RunParameters& p, double density) {
    // rho U H0^2 / (mu L) in SI units: U, H0 and L from cm/s and cm.
    const long double U = p.U / 100.0L, H0 = p.H0 / 100.0L, L = p.L / 100.0L;
    return static_cast<double>(density * U * H0 * H0 / (p.mu * L));
}

std::vector<std::string> ValidityNotes(const RunParameters& p, UnitMode unit, NumberStyle style, double density) {
    std::vector<std::string> notes;
    // Notes only for conditions a run solves: a refused or degenerate input
    // has its own message.
    if (!(p.L > 0 && p.H0 > 0 && p.theta > 0 && p.theta < 90 && p.mu > 0 && p.ht >= 0)) return notes;
    const long double theta = Radians(p.theta);
    const double slope = static_cast<double>(std::tan(theta));
    if (slope > SteepSlope) {
        notes.push_back("Steep wedge: tan(theta) = " + Number(slope, style) + " is above " + Number(SteepSlope, style) +
                        ", where the thin-film model stretches; the exact flow in a " + Number(p.theta, style) +
                        " deg corner carries " + Number(CornerFlowFactor(p.theta), style) +
                        " times the wedge pressure the model gives (Taylor's scraper flow).");
    }
    // The land takes ht / sin(theta) of the bead and the wedge the rest. With ht 0.1, 30 degrees
    // and L 1, the land is 0.2, the wedge 0.8 and the gap widens by 0.577 * 0.8 = 0.46. A land as
    // long as the bead leaves no wedge, and the widest gap is H0.
    const double land = static_cast<double>(p.ht / std::sin(theta));
    const double wedge = land < p.L ? p.L - land : 0;
    const double widest = static_cast<double>(p.H0 + slope * static_cast<long double>(wedge));
    if (widest > ThickFilmRatio * p.L) {
        notes.push_back("Thick film: the gap grows to " + Length(widest, unit, style) +
                        " at the upstream end of a bead of " + Length(p.L, unit, style) +
                        ", where the thin-film model asks for a gap small against the bead.");
    }
    // With ht at 0 there is no land, and without the first test every gap would count as too large
    // for it.
    if (land > 0 && p.H0 > ThickFilmRatio * std::fmin(land, p.L)) {
        notes.push_back("Short land: the gap " + Length(p.H0, unit, style) + " is not small against the land of " +
                        Length(std::fmin(land, p.L), unit, style) +
                        ", where the thin-film model asks for a gap small against the land.");
    }
    const bool given = density > 0;
    const double reynolds = ReducedReynoldsNumber(p, given ? density : AssumedDensity);
    // The sign of U is not checked above, so the size of the number is what counts.
    if (std::isfinite(reynolds) && std::fabs(reynolds) > InertiaReynolds) {
        notes.push_back("Inertia: the reduced Reynolds number rho U H0^2 / (mu L) = " + Number(reynolds, style) +
                        (given ? "" : " (for a density of 1000 kg/m3: none was given)") +
                        " is not small, and the thin-film model leaves the liquid's inertia out.");
    }
    return notes;
}

}  // namespace vantrel
