#include "run/InputRefusal.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

#include "model/InputValidation.h"
#include "model/NodeGrid.h"
#include "quantities/DisplayUnits.h"
#include "quantities/Inputs.h"
#include "run/ReadParameters.h"

namespace vantrel {

namespace {

// The smallest magnitude that rounds to infinity as a double.
constexpr long double DoubleOverflowThreshold = static_cast<long double>(DBL_MAX) + 0x1p970L;

// 6002 -> "6,002": node counts read more easily grouped.
std::string GroupedCount(long double count) {
    if (!(count < 1e15L)) return "more than 10^15";
    const std::string digits = std::to_string(static_cast<long long>(count));
    // Appended digit by digit: an insert would move the string's tail over
    // itself at every comma.
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// A bead width of `intervals` node spacings, in the run's length unit.
std::string WidthOf(int intervals, UnitMode unit, NumberStyle style) {
    const long double cm = intervals * NodeSpacing;
    if (unit == UnitMode::Millimetre) return FormatNumber(cm * CentimetreToMillimetre, NumberForm::Fixed, 18, 2, style) + " mm";
    return FormatNumber(cm, NumberForm::Fixed, 18, 3, style) + " cm";
}

InputRefusal Refusal(const InputTexts& texts, InputField field, std::string why) {
    return {field, TextOf(texts, field), std::move(why)};
}

}  // namespace

std::optional<InputRefusal> ExplainInputRefusal(UnitMode unit, const InputTexts& texts, NumberStyle style) {
    std::fenv_t saved;
    std::feholdexcept(&saved);
    RunParameters p;
    const bool read = ReadParameters(p, unit, texts, style);
    if (read) {
        std::fesetenv(&saved);
        return std::nullopt;
    }
    // Each text in the order a run reads them: the first that is no number,
    // or whose value does not fit a double, is the one refused.
    for (const InputDescription& d : Inputs) {
        const InputField field = d.field;
        const std::optional<long double> value = ParseNumber(TextOf(texts, field), style);
        if (!value) {
            std::fesetenv(&saved);
            return Refusal(texts, field, "not a number");
        }
        // Millimetre lengths and speeds are read as centimetres.
        const bool scaled = unit == UnitMode::Millimetre && DescriptionOf(d.kind).millimetreTens != 0;
        const long double stored = scaled ? *value * MillimetreToCentimetre : *value;
        if (!(std::fabs(stored) < DoubleOverflowThreshold)) {
            std::fesetenv(&saved);
            return Refusal(texts, field, "too large for a double");
        }
    }
    std::fesetenv(&saved);
    // Every text is a number; the first that does not fit says why.
    const InputTexts& t = texts;
    const long double nodes = NodeCountQuotient(p.L);
    if (!(nodes <= MaxNodes - 1)) {
        return Refusal(t, InputField::BeadWidth,
                       "the bead width gives N = " + GroupedCount(nodes) + " nodes; at most " +
                           GroupedCount(MaxNodes - 1) + " (" + WidthOf(MaxNodes - 1, unit, style) + ")");
    }
    if (!(nodes >= 1)) {
        const std::string count = nodes < 0 ? std::string("a negative number of") : GroupedCount(nodes);
        return Refusal(t, InputField::BeadWidth,
                       "the bead width gives N = " + count + " nodes; at least 1 (" + WidthOf(1, unit, style) + ")");
    }
    if (p.H0 < 0) return Refusal(t, InputField::MinimumGap, "negative");
    if (p.ht < 0) return Refusal(t, InputField::BladeThickness, "negative");
    if (p.U < 0) return Refusal(t, InputField::SurfaceSpeed, "negative");
    if (p.mu < 0) return Refusal(t, InputField::Viscosity, "negative");
    if (p.theta < 0 || p.theta >= 90) {
        return Refusal(t, InputField::BladeAngle, "the blade angle must be at least 0 and below 90");
    }
    return std::nullopt;
}

}  // namespace vantrel
