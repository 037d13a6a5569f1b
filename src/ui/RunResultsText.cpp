/*
 * Formats a completed run's state into the lines shown to the user: two lines of figures, then
 * whatever accuracy lines and validity notes apply. So the result has at least two lines, and more
 * only when there is something to warn about.
 */
#include "RunResultsText.h"

#include "model/FloatFault.h"
#include "quantities/DisplayUnits.h"
#include "quantities/RunFigures.h"
#include "run/ValidityNotes.h"

namespace vantrel {

namespace {

// Micrometres per unit of length: coating engineers speak of Hp in µm.
long double MicrometresPer(UnitMode unit) { return unit == UnitMode::Millimetre ? 1000.0L : 10000.0L; }

// Five digits and a two-digit exponent, as in 1.0820E+01.
std::string Scientific(double value, NumberStyle style) {
    return FormatNumber(value, NumberForm::Exponent, 5, 2, style);
}

}  // namespace

std::vector<std::string> RunResultLines(const RunState& state, NumberStyle style) {
    // In an environment of its own: the window's flags stay as they were.
    FloatEnvironmentScope environment;
    const RunFigures figures = FiguresOf(state);
    const DisplayUnits& units = UnitsOf(state.Unit);
    // Multiplied in long double and narrowed once: 0.01082 mm times 1000, or 0.001082 cm times
    // 10000, gives 10.82 µm.
    const double micrometres = static_cast<double>(figures.Hp * MicrometresPer(state.Unit));
    std::vector<std::string> lines;
    lines.push_back("Hp = " + FormatNumber(micrometres, NumberForm::Fixed, 18, 2, style) + " µm   Hp/H0 = " +
                    FormatNumber(figures.HpRatio, NumberForm::Fixed, 18, 4, style) + "   Q = " +
                    Scientific(figures.Q, style) + ' ' + units.flow);
    lines.push_back("Pmax = " + Scientific(figures.Pmax, style) + " Pa at x = " +
                    FormatNumber(figures.xPmax, NumberForm::Fixed, 18, 3, style) + ' ' + units.length +
                    "   Blade load = " + Scientific(figures.Load, style) + " N/m");
    // The lines are moved out of a temporary vector that the loop keeps alive to its end.
    for (std::string& line : AccuracyLines(figures, style)) lines.push_back(std::move(line));
    for (std::string& note : ValidityNotes(state.Parameters, state.Unit, style)) lines.push_back(std::move(note));
    return lines;
}

}  // namespace vantrel
