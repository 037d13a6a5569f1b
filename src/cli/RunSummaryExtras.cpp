#include "cli/RunSummaryExtras.h"

#include <string>

#include "model/BladeLoad.h"
#include "report/DecimalSeparator.h"
#include "report/NumberFormat.h"
#include "run/RunFigures.h"

namespace vantrel {

void PrintRunSummaryExtras(const RunState& state, const GapForLoadOutcome* loadSearch, std::ostream& out) {
    const RunFigures figures = FiguresOf(state);
    // Labels padded as the report's summary pads them.
    out << "Blade Load F (N/m)                    =  " << FormatNumber(figures.Load, NumberForm::Exponent, 5, 2)
        << '\n';
    if (loadSearch != nullptr && loadSearch->status == GapForLoadStatus::Found) {
        out << (state.Unit == UnitMode::Millimetre ? "Minimum Gap H0 for the load (mm)      =  "
                                                   : "Minimum Gap H0 for the load (cm)      =  ")
            << loadSearch->gapText << '\n';
    }
    for (const std::string& line : AccuracyLines(figures, DecimalSeparator())) out << line << '\n';
    out << std::flush;
}

}  // namespace vantrel
