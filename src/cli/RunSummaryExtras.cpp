#include "cli/RunSummaryExtras.h"

#include <string>
#include <vector>

#include "cli/ContinuousLoadLines.h"
#include "numbertext/NumberText.h"
#include "quantities/DisplayUnits.h"
#include "quantities/RunFigures.h"
#include "run/ValidityNotes.h"

namespace vantrel {

void PrintRunSummaryExtras(const RunState& state, const LoadOptionOutcome* loadSearch, NumberStyle style,
                           std::ostream& out) {
    const RunFigures figures = FiguresOf(state);
    // Labels padded as the report's summary pads them.
    out << "Blade Load F (N/m)                    =  " << FormatNumber(figures.Load, NumberForm::Exponent, 5, 2, style)
        << '\n';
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
    for (const std::string& note : ValidityNotes(state.Parameters, state.Unit, style)) out << note << '\n';
    out << std::flush;
}

}  // namespace vantrel
