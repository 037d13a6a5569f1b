#include "cli/RunSummaryExtras.h"

#include <string>
#include <vector>

#include "cli/ContinuousLoadLines.h"
#include "numbertext/NumberText.h"
#include "quantities/CoatWeight.h"
#include "quantities/DisplayUnits.h"
#include "quantities/Figures.h"
#include "quantities/RunFigures.h"
#include "run/ValidityNotes.h"

namespace vantrel {

namespace {

// Grams per square metre to the hundredth, as engineers quote a coat weight.
std::string CoatWeightText(double gramsPerSquareMetre, NumberStyle style) {
    return FormatNumber(gramsPerSquareMetre, NumberForm::Fixed, 18, 2, style);
}

}  // namespace

void PrintRunSummaryExtras(const RunState& state, const LoadOptionOutcome* loadSearch, NumberStyle style,
                           std::ostream& out, const ColourProperties& colour) {
    const RunFigures figures = WithCoatWeights(FiguresOf(state), state.Unit, colour);
    // Labels padded as the report's summary pads them.
    out << "Blade Load F (N/m)                    =  " << FormatNumber(figures.Load, NumberForm::Exponent, 5, 2, style)
        << '\n';
    // The grid's coat weights, as the colour gives them; the continuous
    // solution's differ as its Hp does, which the lines below say.
    if (FigureKnown(figures, Figure::CoatWeight)) {
        out << "Wet Coat Weight (g/m2)                =  " << CoatWeightText(figures.CoatWeight, style) << '\n';
    }
    if (FigureKnown(figures, Figure::DryCoatWeight)) {
        out << "Dry Coat Weight (g/m2)                =  " << CoatWeightText(figures.DryCoatWeight, style) << '\n';
    }
    const bool underLoad = loadSearch != nullptr && loadSearch->Found();
    const std::vector<std::string> accuracy = AccuracyLines(figures, style);
    if (underLoad && loadSearch->on == SolveOn::Continuous) {
        for (const std::string& line : ContinuousLoadLines(figures, loadSearch->GapText(), state.Unit, style)) {
            out << line << '\n';
        }
        if (!accuracy.empty()) out << GridDifferenceCause(figures, style) << '\n';
    } else {
        if (underLoad) {
            out << "Minimum Gap H0 for the load (" << UnitsOf(state.Unit).length << ")      =  "
                << loadSearch->GapText() << '\n';
        }
        for (const std::string& line : accuracy) out << line << '\n';
    }
    for (const std::string& note : ValidityNotes(state.Parameters, state.Unit, style, colour.density.value_or(0))) {
        out << note << '\n';
    }
    out << std::flush;
}

}  // namespace vantrel
