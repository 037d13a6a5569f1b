/*
 * Splits NAME=VALUE text into a figure and a number in the run's unit, the name being settled
 * first because its kind decides which units the value may carry.
 */
#include "quantities/FigureTarget.h"

namespace vantrel {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

SuffixedValue ReadFigureValue(Figure figure, std::string_view text, UnitMode unit, NumberStyle style) {
    const FigureDescription& d = DescriptionOf(figure);
    return ReadSuffixedValue(d.kind, d.optionName, Trimmed(text), unit, style);
}

FigureTargetReading ReadFigureTarget(std::string_view text, bool (*accepted)(Figure), UnitMode unit,
                                     NumberStyle style) {
    // The first equals sign splits the text; a later one stays in the value. In "pmax = 1.5kPa"
    // the spaces around the sign are trimmed from both halves.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    const std::optional<Figure> figure = FigureNamed(Trimmed(text.substr(0, equals)), accepted);
    // Target and problem both empty.
    if (!figure) return {};
    const SuffixedValue read = ReadFigureValue(*figure, text.substr(equals + 1), unit, style);
    if (!read.value) return {std::nullopt, read.problem};
    return {FigureTarget{*figure, *read.value}, {}};
}

}  // namespace vantrel
