#include "study/SweepRow.h"

#include <cmath>
#include <optional>
#include <vector>

#include "quantities/CoatWeight.h"
#include "report/CsvFields.h"
#include "quantities/Figures.h"
#include "quantities/Inputs.h"

namespace vantrel {

namespace {

// The mark before an input text that the run could not read as a number.
// Under a comma separator "30.5" is such a text, yet any CSV reader would
// take it for the value 30.5; after the mark no reader takes a text for a
// value (a spreadsheet shows it as text, pandas keeps it a string).
constexpr char NotANumberMark = '\'';

void AppendInput(std::string& row, const std::string& text, NumberStyle style) {
    const std::optional<long double> value = ParseNumber(text, style);
    const double stored = value ? static_cast<double>(*value) : 0.0;
    if (value && std::isfinite(stored)) {
        AppendCsvNumber(row, stored);
    } else if (!text.empty()) {
        AppendCsvText(row, NotANumberMark + text);
    }
}

}  // namespace

std::string PressureRatioNote(const ColourProperties& colour) {
    const RunFigures known = WithCoatWeights(RunFigures{}, UnitMode::Millimetre, colour);
    std::vector<const char*> kept;
    for (const FigureDescription& d : Figures) {
        if (d.solvedBeforePressureRatio && FigureKnown(known, d.figure)) kept.push_back(d.csvName);
    }
    std::string names;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) names += i + 1 == kept.size() ? " and " : ", ";
        names += kept[i];
    }
    return " in P/Pmax: no positive pressure anywhere (the bead lies on the land); " + names + " are solved";
}

std::string LoadAskedCsvHeader(UnitMode unit) {
    return std::string(LoadAskedCsvName) + " (" + RunUnitOf(LoadAskedKind, unit) + ')';
}

std::string SweepCsvHeader(UnitMode unit, bool underLoad) {
    std::string header;
    for (const InputDescription& d : Inputs) header += CsvHeaderOf(d.field, unit) + ',';
    for (const FigureDescription& d : Figures) header += CsvHeaderOf(d.figure, unit) + ',';
    if (underLoad) header += LoadAskedCsvHeader(unit) + ',';
    return header + "status";
}

// The state was solved in the sweep's unit, and its figures are in it.
void AppendSweepRow(const RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                    const ConditionsOutcome& outcome, std::string& row, const ColourProperties& colour,
                    const std::string* loadAsked) {
    for (int field = 0; field < InputFieldCount; ++field) {
        if (field > 0) row += ',';
        AppendInput(row, texts[field], style);
    }
    const bool solved = outcome.status == ConditionsStatus::Solved;
    // After a fault only in P/Pmax the solve itself ended: the figures known
    // before P/Pmax stand.
    const bool partly = !solved && outcome.failedOnlyInPressureRatio;
    const RunFigures figures = solved || partly ? WithCoatWeights(FiguresOf(state), unit, colour) : RunFigures{};
    for (const FigureDescription& d : Figures) {
        row += ',';
        if ((solved || (partly && d.solvedBeforePressureRatio)) && FigureKnown(figures, d.figure)) {
            AppendCsvNumber(row, figures.*d.value);
        }
    }
    row += ',';
    if (loadAsked != nullptr) {
        AppendInput(row, *loadAsked, style);
        row += ',';
    }
    if (solved) {
        row += SweepSolvedStatus;
    } else if (partly) {
        AppendCsvText(row, outcome.message + PressureRatioNote(colour));
    } else {
        AppendCsvText(row, outcome.message);
    }
}

}  // namespace vantrel
