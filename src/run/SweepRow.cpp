#include "run/SweepRow.h"

#include <cmath>
#include <optional>

#include "report/CsvFields.h"
#include "report/ParseNumber.h"
#include "run/RunFigures.h"

namespace vantrel {

namespace {

// The report's scale factors from the model's units to millimetres.
constexpr long double Ten = 10;
constexpr long double Hundred = 100;

void AppendNumber(std::string& row, long double value) {
    row += ',';
    AppendCsvNumber(row, static_cast<double>(value));
}

void AppendInput(std::string& row, const std::string& text) {
    const std::optional<long double> value = ParseNumber(text);
    const double stored = value ? static_cast<double>(*value) : 0.0;
    if (value && std::isfinite(stored)) {
        AppendCsvNumber(row, stored);
    } else {
        AppendCsvText(row, text);
    }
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

void AppendSweepRow(const RunState& state, UnitMode unit, const InputTexts& texts,
                    const ConditionsOutcome& outcome, std::string& row) {
    for (int field = 0; field < InputFieldCount; ++field) {
        if (field > 0) row += ',';
        AppendInput(row, texts[field]);
    }
    if (outcome.status == ConditionsStatus::Solved) {
        const RunResults& r = state.Results;
        const bool mm = unit == UnitMode::Millimetre;
        AppendNumber(row, mm ? r.Q * Hundred : r.Q);
        AppendNumber(row, mm ? r.Hp * Ten : r.Hp);
        AppendNumber(row, r.HpRatio);
        AppendNumber(row, r.Pmax);
        AppendNumber(row, mm ? r.xPmax * Ten : r.xPmax);
        // The load and the continuous solution of the same conditions.
        const RunFigures f = FiguresOf(state);
        AppendNumber(row, f.Load);
        AppendNumber(row, f.HpContinuous);
        AppendNumber(row, f.PmaxContinuous);
        AppendNumber(row, f.xPmaxContinuous);
        AppendNumber(row, f.LoadContinuous);
        row += ',';
        row += SweepSolvedStatus;
    } else {
        row += ",,,,,,,,,,,";
        AppendCsvText(row, outcome.message);
    }
}

}  // namespace vantrel
