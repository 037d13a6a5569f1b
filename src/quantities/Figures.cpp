/*
 * Looks figures up by option name and writes their names for CSV headers and sentences, all from
 * the Figures table.
 */
#include "quantities/Figures.h"

#include <vector>

namespace vantrel {

std::string CsvHeaderOf(Figure figure, UnitMode unit) {
    const FigureDescription& d = DescriptionOf(figure);
    const std::string unitText = RunUnitOf(d.kind, unit);
    // A kind without a unit gets the bare name, with no empty brackets.
    return unitText.empty() ? std::string(d.csvName) : std::string(d.csvName) + " (" + unitText + ')';
}

std::optional<Figure> FigureNamed(std::string_view name, bool (*accepted)(Figure)) {
    for (const FigureDescription& d : Figures) {
        // The match is exact, including case.
        if (accepted(d.figure) && name == d.optionName) return d.figure;
    }
    return std::nullopt;
}

std::string OptionNameList(bool (*accepted)(Figure)) {
    std::vector<Figure> listed;
    for (const Figure f : StudyFigures) {
        if (accepted(f)) listed.push_back(f);
    }
    // Figures outside the study follow in table order; skipping the study's own keeps them from
    // being listed twice.
    for (const FigureDescription& d : Figures) {
        if (!InStudy(d.figure) && accepted(d.figure)) listed.push_back(d.figure);
    }
    std::string list;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Three names give "a, b or c", two give "a or b", and one stands alone.
        if (i > 0) list += i + 1 == listed.size() ? " or " : ", ";
        list += DescriptionOf(listed[i]).optionName;
    }
    return list;
}

}  // namespace vantrel
