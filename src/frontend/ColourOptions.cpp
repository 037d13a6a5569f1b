/*
 * Both functions walk the ColourInputs table, so a row there gives both the option and its
 * reading. Parsing only stores the text in colourTexts; it becomes a number later, when the number
 * style is passed in.
 */
#include "frontend/ColourOptions.h"

#include "model/InputValidation.h"

namespace vantrel {

void AddColourOptions(CLI::App& command, RunOptions& options) {
    for (const ColourInputDescription& d : ColourInputs) {
        command.add_option(d.option, options.colourTexts[static_cast<int>(d.input)], d.help);
    }
}

std::optional<ColourProperties> ReadColourOptions(const RunOptions& run, NumberStyle style, std::ostream& err) {
    ColourProperties colour;
    for (const ColourInputDescription& d : ColourInputs) {
        const std::optional<std::string>& text = run.colourTexts[static_cast<int>(d.input)];
        // An option that was not given is no refusal: its field keeps what ColourProperties starts
        // with.
        if (!text) continue;
        const ColourInputReading read = ReadColourInput(d.input, *text, style);
        if (!read.value) {
            err << InputNotProperMessage << '\n' << d.option << " \"" << *text << "\": " << read.problem << '\n'
                << std::flush;
            return std::nullopt;
        }
        colour.*d.value = read.value;
    }
    return colour;
}

}  // namespace vantrel
