/*
 * Reads NAME=VALUE by splitting at the first equals sign and looking the name up among all model
 * quantities, whatever models are chosen. The name is settled before the value because its kind
 * decides which units fit.
 */
#include "quantities/ModelTarget.h"

#include "quantities/UnitSuffix.h"

namespace vantrel {

namespace {

// Strips spaces only; tabs stay and make a name fail.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

ModelTargetReading ReadModelTarget(std::string_view text, UnitMode unit, NumberStyle style) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view name = Trimmed(text.substr(0, equals));
    const std::optional<ModelQuantity> quantity = ModelQuantityOfOptionName(name);
    if (!quantity) return {};
    const SuffixedValue read =
        ReadSuffixedValue(KindOf(*quantity), name, Trimmed(text.substr(equals + 1)), unit, style);
    if (!read.value) return {std::nullopt, read.problem};
    return {ModelTarget{*quantity, *read.value}, {}};
}

}  // namespace vantrel
