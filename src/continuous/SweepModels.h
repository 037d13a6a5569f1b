#pragma once
#include <optional>
#include <string>
#include <vector>

#include "continuous/ModelSettings.h"
#include "quantities/ColourInputs.h"
#include "quantities/InputTexts.h"
#include "quantities/ModelQuantities.h"

namespace vantrel {

// The continuous models a sweep adds to each point, and the axes of their
// inputs: every input given is an axis (a single text is one of one
// point), after the six grid inputs' and in the model input table's order,
// so that the last given varies fastest.
struct SweepModels {
    ModelChoice choice;               // its texts: the axes' definitions as typed
    std::vector<ModelInput> inputs;   // the inputs of the grid's further axes, in their order
    std::vector<ModelQuantity> quantities;  // the columns of the models' results
    ColourProperties colour;

    bool Adds() const { return choice.AddsAModel(); }
};

SweepModels SweepModelsOf(const ModelChoice& choice, const ColourProperties& colour);

// The models' point: its inputs' texts, the figures' values (nothing where
// the models were refused or failed) and what the model status says ("ok",
// or why).
struct SweepModelPoint {
    std::vector<std::optional<double>> values;  // one per quantity
    std::string status;
    bool solved = false;
};

// Solves the models at a point of the sweep: the grid's inputs in `texts`
// and the models' in `inputTexts` (one per axis).
SweepModelPoint SolveSweepModels(const SweepModels& models, const InputTexts& texts,
                                 const std::vector<std::string>& inputTexts, UnitMode unit, NumberStyle style);

// The value a model input's text gives in the run's unit, or nothing for a
// text that is none (the CSV then writes it as typed, after an apostrophe).
std::optional<double> ModelInputValue(ModelInput input, const std::string& text, UnitMode unit, NumberStyle style);

// ",free-length (mm),...,Coat weight, flexible blade (g/m2),model status":
// the columns after the grid's, each after its comma.
std::string SweepModelHeader(const SweepModels& models, UnitMode unit);

// The cells of a point's row in the same order, each after its comma.
void AppendSweepModelCells(const SweepModels& models, const InputTexts& texts,
                           const std::vector<std::string>& inputTexts, UnitMode unit, NumberStyle style,
                           std::string& row);
// The same cells for a point whose models are already solved to `point`.
void AppendSweepModelCells(const SweepModels& models, const std::vector<std::string>& inputTexts,
                           const SweepModelPoint& point, UnitMode unit, NumberStyle style, std::string& row);

}  // namespace vantrel
