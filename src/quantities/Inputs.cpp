/*
 * Builds the texts that name and explain the six input fields, from CSV headers to option help and
 * tooltips. Each one starts from the field's row in the input table and takes its unit wording
 * from the row's kind, so a change to a row reaches all the texts that use it.
 */
#include "quantities/Inputs.h"

#include <cctype>

namespace vantrel {

std::string SentenceNameOf(InputField field) {
    std::string name = DescriptionOf(field).name;
    // Only the first letter is lowered. The cast to unsigned char matters because tolower is
    // undefined for negative values other than EOF.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

std::string TitleOf(InputField field) {
    const InputDescription& d = DescriptionOf(field);
    return std::string(d.name) + ' ' + d.symbol;
}

std::string CsvHeaderOf(InputField field, UnitMode unit) {
    const InputDescription& d = DescriptionOf(field);
    return std::string(d.asciiSymbol) + " (" + RunUnitOf(d.kind, unit) + ')';
}

std::string OptionNamesOf(InputField field) {
    const InputDescription& d = DescriptionOf(field);
    return d.otherOption == nullptr ? std::string(d.option) : std::string(d.option) + ',' + d.otherOption;
}

std::string OptionHelpOf(InputField field) {
    const InputDescription& d = DescriptionOf(field);
    const UnitKindDescription& kind = DescriptionOf(d.kind);
    // A kind with its own option wording uses that; the others fall back to their millimetre unit.
    std::string help = std::string(d.name) + ' ' + d.asciiSymbol + " in " +
                       (kind.optionUnits != nullptr ? kind.optionUnits : kind.millimetreUnit);
    if (d.suffixExamples != nullptr) help += std::string(" (or ") + d.suffixExamples + ')';
    return help + ": " + d.optionRange;
}

std::string ToolTipOf(InputField field, UnitMode unit) {
    const InputDescription& d = DescriptionOf(field);
    const UnitKindDescription& kind = DescriptionOf(d.kind);
    // A tooltip unit set on the kind wins in both modes, while the range still follows the mode.
    std::string tip = TitleOf(field) + " in " + (kind.toolTipUnit != nullptr ? kind.toolTipUnit : WindowUnitOf(d.kind, unit)) +
                      ": " + (unit == UnitMode::Millimetre ? d.millimetreRange : d.centimetreRange);
    if (d.fixedInWindow) tip += ". Fixed here; the Study window varies it";
    return tip;
}

}  // namespace vantrel
