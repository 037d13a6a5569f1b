/*
 * Joins a figure's table label to the run's unit in parentheses, or leaves it bare without unit
 * text.
 */
#include "quantities/ModelFigures.h"

namespace vantrel {

std::string ModelFigureLabel(ModelFigure figure, UnitMode unit) {
    const ModelFigureDescription& d = DescriptionOf(figure);
    const std::string unitText = RunUnitOf(d.kind, unit);
    return unitText.empty() ? std::string(d.label) : std::string(d.label) + " (" + unitText + ')';
}

}  // namespace vantrel
