/*
 * Builds the callback that solves the models at one study point, appends their cells to the row
 * and copies inputs, values and status into the point. It shares ownership of the models and the
 * grid, so both live as long as the callback.
 */
#include "continuous/StudyModelTail.h"

#include <limits>

namespace vantrel {

LiveStudy::PointTail StudyModelTail(std::shared_ptr<const SweepModels> models,
                                    std::shared_ptr<const SweepGrid> grid, UnitMode unit, NumberStyle style) {
    return [models = std::move(models), grid = std::move(grid), unit, style](
               std::uint64_t point, const InputTexts& texts, StudyPoint& data, std::string& row) {
        const std::vector<std::string> inputTexts = grid->FurtherTexts(point);
        // Solved once: the same values fill the row and the view.
        const SweepModelPoint solved = SolveSweepModels(*models, texts, inputTexts, unit, style);
        AppendSweepModelCells(*models, inputTexts, solved, unit, style, row);
        for (std::size_t k = 0; k < models->inputs.size(); ++k) {
            const std::optional<double> value = ModelInputValue(models->inputs[k], inputTexts[k], unit, style);
            // NaN keeps modelInputs in step with models->inputs when a text is no number.
            data.modelInputs.push_back(value ? *value : std::numeric_limits<double>::quiet_NaN());
        }
        data.modelValues = solved.values;
        data.modelStatus = solved.status;
    };
}

}  // namespace vantrel
