/*
 * Rewrites the run's input texts in place, field by field, passing each text, or each piece of a
 * sweep definition, through ConvertUnitSuffix. The first field with a problem ends the loop with
 * Refuse's message and exit code; an empty optional means success. The run's unit must be set
 * beforehand, since the values are converted into it.
 */
#include "frontend/SuffixedInputs.h"

#include "frontend/OutcomeExplanation.h"
#include "model/InputValidation.h"
#include "quantities/UnitSuffix.h"

namespace vantrel {

namespace {

std::optional<int> Refuse(InputField field, const std::string& text, const std::string& problem,
                          std::ostream& err) {
    err << InputNotProperMessage << '\n'
        << OptionOf(field) << " \"" << text << "\": " << problem << '\n'
        << std::flush;
    return ExitInputRefused;
}

// Splits at the characters that separate a sweep's values and converts
// each piece, keeping the separators where they stood.
bool ConvertPieces(InputField field, const std::string& definition, UnitMode unit, NumberStyle style,
                   std::string& converted, std::string& problem) {
    // A decimal comma belongs to its number: in that style "0,5;1" gives the pieces 0,5 and 1,
    // while with a point "0.5,1" splits at the comma.
    const bool commaSeparates = style.decimalSeparator != ',';
    converted.clear();
    std::string piece;
    auto flush = [&]() {
        const SuffixConversion c = ConvertUnitSuffix(field, piece, unit, style);
        // Later pieces are still converted, but the first problem is the one reported.
        if (!c.problem.empty() && problem.empty()) problem = c.problem;
        converted += c.text;
        piece.clear();
    };
    for (const char c : definition) {
        if (c == ':' || c == ';' || (c == ',' && commaSeparates)) {
            flush();
            converted += c;
        } else {
            piece += c;
        }
    }
    // No separator follows the last piece, so it is converted here.
    flush();
    return problem.empty();
}

}  // namespace

std::optional<int> ConvertSuffixedInputs(RunOptions& run, NumberStyle style, std::ostream& err) {
    for (int f = 0; f < InputFieldCount; ++f) {
        const InputField field = static_cast<InputField>(f);
        const SuffixConversion c = ConvertUnitSuffix(field, run.texts[f], run.Unit(), style);
        if (!c.problem.empty()) return Refuse(field, run.texts[f], c.problem, err);
        run.texts[f] = c.text;
    }
    return std::nullopt;
}

std::optional<int> ConvertSuffixedSweepInputs(RunOptions& run, NumberStyle style, std::ostream& err) {
    for (int f = 0; f < InputFieldCount; ++f) {
        const InputField field = static_cast<InputField>(f);
        std::string converted, problem;
        if (!ConvertPieces(field, run.texts[f], run.Unit(), style, converted, problem)) {
            // Still the whole definition as typed, not the piece at fault; earlier fields stay
            // converted.
            return Refuse(field, run.texts[f], problem, err);
        }
        run.texts[f] = converted;
    }
    return std::nullopt;
}

}  // namespace vantrel
