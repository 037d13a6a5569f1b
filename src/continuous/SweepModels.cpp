/*
 * Solves the added models at single points of a sweep and writes the results as CSV cells.
 * SweepModelsOf fixes the order of input axes and result quantities once, and the header, the
 * solve and the cells follow it by index, so a change to one needs the same change in the others.
 * Unreadable parameters, refusals and failed solves become the point's status with its values left
 * empty, so the row keeps its column count.
 */
#include "continuous/SweepModels.h"

#include <cmath>

#include "continuous/ModelSolve.h"
#include "quantities/UnitSuffix.h"
#include "report/CsvFields.h"
#include "run/ReadParameters.h"
#include "study/SweepRow.h"

namespace vantrel {

namespace {

// As the grid's columns mark an input text that is no number.
constexpr char NotANumberMark = '\'';

// "free-length \"0\": must be above 0": a refusal as the run's message names it.
std::string RefusalText(const ModelRefusal& r) {
    if (!r.input) return r.reason;
    // Skips the option's two leading dashes, as in the example above.
    const std::string option = DescriptionOf(*r.input).option + 2;
    return option + (r.text.empty() ? "" : " \"" + r.text + "\"") + ": " + r.reason;
}

}  // namespace

SweepModels SweepModelsOf(const ModelChoice& choice, const ColourProperties& colour) {
    SweepModels models;
    models.choice = choice;
    models.colour = colour;
    for (const ModelInputDescription& d : ModelInputs) {
        // The order is the table's, not the typed one; the texts passed in later as `inputTexts`
        // must match it one for one.
        if (choice.texts[static_cast<int>(d.input)]) models.inputs.push_back(d.input);
    }
    models.quantities = ModelQuantitiesOf(choice.fluid, choice.blade, colour);
    return models;
}

SweepModelPoint SolveSweepModels(const SweepModels& models, const InputTexts& texts,
                                 const std::vector<std::string>& inputTexts, UnitMode unit, NumberStyle style) {
    SweepModelPoint point;
    // Sized before the early returns, so a refused point still has one empty value for each
    // quantity.
    point.values.resize(models.quantities.size());
    RunParameters parameters;
    // The grid's status says why its inputs are refused.
    if (!ReadParameters(parameters, unit, texts, style)) {
        point.status = "not solved: the run's inputs are refused";
        return point;
    }
    // A copy, because the shared choice holds the axes as typed; each axis text is replaced by
    // this point's own.
    ModelChoice choice = models.choice;
    for (std::size_t k = 0; k < models.inputs.size(); ++k) choice.texts[static_cast<int>(models.inputs[k])] = inputTexts[k];
    const ModelReading reading = ReadModelSettings(choice, parameters, unit, style);
    if (reading.refusal) {
        point.status = RefusalText(*reading.refusal);
        return point;
    }
    const ModelSolveOutcome solved = SolveModels(*reading.settings, unit);
    if (solved.status != ModelSolveStatus::Solved) {
        point.status = solved.message;
        return point;
    }
    for (std::size_t k = 0; k < models.quantities.size(); ++k) {
        point.values[k] = ValueOf(models.quantities[k], solved.figures, unit, models.colour);
    }
    point.status = SweepSolvedStatus;
    point.solved = true;
    return point;
}

std::optional<double> ModelInputValue(ModelInput input, const std::string& text, UnitMode unit, NumberStyle style) {
    const ModelInputDescription& d = DescriptionOf(input);
    const SuffixedValue read = ReadSuffixedValue(d.kind, d.option, text, unit, style);
    if (!read.value || !std::isfinite(*read.value)) return std::nullopt;
    return read.value;
}

std::string SweepModelHeader(const SweepModels& models, UnitMode unit) {
    std::string header;
    for (const ModelInput input : models.inputs) header += ',' + ColumnNameOf(input, unit);
    for (const ModelQuantity& q : models.quantities) {
        header += ',';
        // Quantity names can contain commas, so they go through the CSV text writer.
        AppendCsvText(header, ColumnNameOf(q, models.choice.fluid, unit));
    }
    return header + ",model status";
}

void AppendSweepModelCells(const SweepModels& models, const InputTexts& texts,
                           const std::vector<std::string>& inputTexts, UnitMode unit, NumberStyle style,
                           std::string& row) {
    AppendSweepModelCells(models, inputTexts, SolveSweepModels(models, texts, inputTexts, unit, style), unit, style,
                          row);
}

void AppendSweepModelCells(const SweepModels& models, const std::vector<std::string>& inputTexts,
                           const SweepModelPoint& point, UnitMode unit, NumberStyle style, std::string& row) {
    for (std::size_t k = 0; k < models.inputs.size(); ++k) {
        row += ',';
        // An unreadable text such as abc is written as 'abc, while an empty one leaves its cell
        // empty.
        if (const std::optional<double> value = ModelInputValue(models.inputs[k], inputTexts[k], unit, style)) {
            AppendCsvNumber(row, *value);
        } else if (!inputTexts[k].empty()) {
            AppendCsvText(row, NotANumberMark + inputTexts[k]);
        }
    }
    for (const std::optional<double>& value : point.values) {
        row += ',';
        if (value) AppendCsvNumber(row, *value);
    }
    row += ',';
    // A refusal can hold quotes, as in free-length "0", so it goes through the CSV text writer;
    // the solved status is a fixed text and is appended as it is.
    if (point.solved) {
        row += point.status;
    } else {
        AppendCsvText(row, point.status);
    }
}

}  // namespace vantrel
