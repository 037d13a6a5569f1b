#include "run/SweepRow.h"

#include <cmath>
#include <optional>

#include "report/CsvFields.h"
#include "report/DisplayUnits.h"
#include "run/RunFigures.h"

namespace vantrel {

namespace {

// Writes the comma first, so it can only follow a field already in the row.
void AppendNumber(std::string& row, double value) {
    row += ',';
    AppendCsvNumber(row, value);
}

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

// Q, Hp, HpRatio, Pmax and xPmax, in the run's unit.
void AppendSolvedFigures(std::string& row, const RunResults& r, UnitMode unit) {
    const DisplayUnits& units = UnitsOf(unit);
    AppendNumber(row, DisplayValue(r.Q, units.flowFactor));
    AppendNumber(row, DisplayValue(r.Hp, units.lengthFactor));
    // The ratio has no unit and the pressure is in Pa in both headers, so neither is scaled.
    AppendNumber(row, r.HpRatio);
    AppendNumber(row, r.Pmax);
    AppendNumber(row, DisplayValue(r.xPmax, units.lengthFactor));
}

}  // namespace

std::string SweepCsvHeader(UnitMode unit) {
    if (unit == UnitMode::Millimetre) {
        return "L (mm),H0 (mm),ht (mm),theta (deg),U (mm/s),mu (Pa.s),"
               "Q (mm3/s.mm),Hp (mm),HpRatio,Pmax (Pa),xPmax (mm),Load (N/m),"
               "Hp continuous solution (mm),Pmax continuous solution (Pa),xPmax continuous solution (mm),"
               "Load continuous solution (N/m),status";
    }
    return "L (cm),H0 (cm),ht (cm),theta (deg),U (cm/s),mu (Pa.s),"
           "Q (cm3/s.cm),Hp (cm),HpRatio,Pmax (Pa),xPmax (cm),Load (N/m),"
           "Hp continuous solution (cm),Pmax continuous solution (Pa),xPmax continuous solution (cm),"
           "Load continuous solution (N/m),status";
}

void AppendSweepRow(const RunState& state, UnitMode unit, const InputTexts& texts, NumberStyle style,
                    const ConditionsOutcome& outcome, std::string& row) {
    for (int field = 0; field < InputFieldCount; ++field) {
        if (field > 0) row += ',';
        AppendInput(row, texts[field], style);
    }
    if (outcome.status == ConditionsStatus::Solved) {
        AppendSolvedFigures(row, state.Results, unit);
        // The load and the continuous solution of the same conditions.
        const RunFigures f = FiguresOf(state);
        AppendNumber(row, f.Load);
        AppendNumber(row, f.HpContinuous);
        AppendNumber(row, f.PmaxContinuous);
        AppendNumber(row, f.xPmaxContinuous);
        AppendNumber(row, f.LoadContinuous);
        row += ',';
        row += SweepSolvedStatus;
    } else if (outcome.failedOnlyInPressureRatio) {
        // The solve itself ended: its figures stand; only P/Pmax, and with
        // it the load and the continuous solution, have no value.
        AppendSolvedFigures(row, state.Results, unit);
        // Five empty fields, then the comma before the status.
        row += ",,,,,,";
        AppendCsvText(row, outcome.message + PressureRatioNote);
    } else {
        // Ten empty fields, then the comma before the status. The state is not read here, as it
        // may hold figures that do not belong to this point.
        row += ",,,,,,,,,,,";
        AppendCsvText(row, outcome.message);
    }
}

}  // namespace vantrel
