#include "cli/RunSummaryExtras.h"

#include <string>

#include "model/BladeLoad.h"
#include "numbertext/NumberText.h"
#include "quantities/DisplayUnits.h"
#include "quantities/RunFigures.h"
#include "run/ValidityNotes.h"

namespace vantrel {

void PrintRunSummaryExtras(const RunState& state, const GapForLoadOutcome* loadSearch, NumberStyle style,
                           std::ostream& out) {
    const RunFigures figures = FiguresOf(state);
    // Labels padded as the report's summary pads them.
    out << "Blade Load F (N/m)                    =  " << FormatNumber(figures.Load, NumberForm::Exponent, 5, 2, style)
        << '\n';
    if (loadSearch != nullptr && loadSearch->status == GapForLoadStatus::Found) {
        out << "Minimum Gap H0 for the load (" << UnitsOf(state.Unit).length << ")      =  " << loadSearch->gapText
            << '\n';
    }
    for (const std::string& line : AccuracyLines(figures, style)) out << line << '\n';
    for (const std::string& note : ValidityNotes(state.Parameters, state.Unit, style)) out << note << '\n';
    out << std::flush;
}

}  // namespace vantrel
