/*
 * Fills the input texts with their defaults and binds them to options, so that parsing overwrites
 * only what was typed. CLI11 keeps references to the bound members, so the RunOptions object must
 * stay in place until parsing is over.
 */
#include "frontend/RunOptions.h"

#include "quantities/Inputs.h"

namespace vantrel {

RunOptions::RunOptions(NumberStyle style) {
    // Written with the regional separator, so that untouched defaults read
    // back under a comma setting too.
    for (const InputDescription& d : Inputs) texts[static_cast<int>(d.field)] = WithSeparator(d.defaultText, style);
}

void AddRunOptions(CLI::App& command, RunOptions& options) {
    command.add_option("--unit", options.unit, "Unit of lengths and speed")
        ->check(CLI::IsMember({"mm", "cm"}))
        ->capture_default_str();
    for (const InputDescription& d : Inputs) {
        // capture_default_str takes the text as it is now, so the help shows the default with the
        // separator set by the constructor.
        command.add_option(OptionNamesOf(d.field), options.texts[static_cast<int>(d.field)], OptionHelpOf(d.field))
            ->capture_default_str();
    }
}

void AddDecimalSeparatorOption(CLI::App& command, RunOptions& options) {
    command.add_option("--decimal-separator", options.decimalSeparator,
                       "Decimal separator of the texts and the report, \".\" or \",\" (default: the regional "
                       "setting)")
        ->check(CLI::Validator(
            [](std::string& value) {
                // CLI11 takes an empty result as acceptance and any other text as the error
                // message.
                return value == "." || value == "," ? std::string() : "the decimal separator is \".\" or \",\"";
            },
            "\".\"|\",\""));
}

}  // namespace vantrel
