/*
 * Rescales the numbers in an input text and writes them back as text. A single number is parsed,
 * multiplied as a long double and formatted; a list or range is cut at its separators and each
 * piece takes that same path. An unreadable number or a RunError from the multiplication comes
 * back as a message in the result, not as an exception.
 */
#include "UnitConversion.h"

#include <string_view>

#include "model/FloatFault.h"
#include "quantities/Inputs.h"

namespace vantrel {

// Lengths and speeds: the kinds whose run unit differs between the modes.
bool ScalesWithUnit(InputField field) { return DescriptionOf(DescriptionOf(field).kind).millimetreTens != 0; }

ConvertedText ConvertNumberText(const std::string& text, long double factor, NumberStyle style) {
    ConvertedText result;
    const std::optional<long double> value = ParseNumber(text, style);
    if (!value) {
        // Built piece by piece into room reserved first: GCC 12's optimiser
        // otherwise warns (-Wrestrict) of an overlap that cannot happen.
        static constexpr std::string_view NotANumber = "' は浮動小数点数ではありません";
        result.failure.reserve(1 + text.size() + NotANumber.size());
        result.failure.push_back('\'');
        result.failure.append(text);
        result.failure.append(NotANumber);
        result.failedPart = text;
        return result;
    }
    long double product = 0;
    try {
        // The scope ends before the handler or NumberToText runs, so it covers just the product
        // and its check.
        FloatEnvironmentScope environment;
        product = *value * factor;
        CheckFloatFaults(product);
    } catch (const RunError& error) {
        result.failure = error.what();
        result.failedPart = text;
        return result;
    }
    result.text = NumberToText(product, style);
    return result;
}

ConvertedText ConvertStudyText(const std::string& text, long double factor, NumberStyle style) {
    // One colon anywhere makes the text a range; a ';' or ',' then stays inside its item and goes
    // to ParseNumber.
    const bool range = text.find(':') != std::string::npos;
    const bool commaSeparates = style.decimalSeparator != ',';
    const auto separates = [&](char c) { return range ? c == ':' : (c == ';' || (c == ',' && commaSeparates)); };
    ConvertedText result;
    std::string item;
    const auto flush = [&]() {
        ConvertedText one = ConvertNumberText(item, factor, style);
        if (!one.Converted()) {
            // Replaces the whole result, so the items converted so far are dropped.
            result = std::move(one);
            return false;
        }
        result.text += one.text;
        item.clear();
        return true;
    };
    for (const char c : text) {
        if (!separates(c)) {
            item += c;
            continue;
        }
        if (!flush()) return result;
        result.text += c;
    }
    // No separator follows the last item: in "1;2" the loop converts "1" and this converts "2".
    if (!flush()) return result;
    return result;
}

}  // namespace vantrel
