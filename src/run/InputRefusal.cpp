/*
 * Words the refusal of conditions that were read as numbers but lie outside what the model takes.
 * Each misfit is tied to one input field, whose text is returned as typed beside the reason. Bead
 * width gets the longest reason, because its limits are node counts the user never typed: the
 * message shows the count reached, the limit, and the width that limit stands for in the run's
 * unit.
 */
#include "run/InputRefusal.h"

#include "model/NodeGrid.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

// 6002 -> "6,002": node counts read more easily grouped.
std::string GroupedCount(long double count) {
    // The negated comparison also catches a NaN, and the bound keeps large counts within the range
    // of long long for the cast below.
    if (!(count < 1e15L)) return "more than 10^15";
    // The cast drops the fraction, so a quotient of 0.7 is shown as 0.
    const std::string digits = std::to_string(static_cast<long long>(count));
    // Appended digit by digit: an insert would move the string's tail over
    // itself at every comma.
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in 6002 that
        // is at i = 1, with three left. The test i > 0 keeps 600 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// A bead width of `intervals` node spacings, in the run's length unit.
std::string WidthOf(int intervals, UnitMode unit, NumberStyle style) {
    const long double cm = intervals * NodeSpacing;
    // One digit fewer than for centimetres, since the millimetre figure is ten times as large.
    if (unit == UnitMode::Millimetre) return FormatNumber(cm * CentimetreToMillimetre, NumberForm::Fixed, 18, 2, style) + " mm";
    return FormatNumber(cm, NumberForm::Fixed, 18, 3, style) + " cm";
}

InputRefusal Refusal(const InputTexts& texts, InputField field, std::string why) {
    return {field, TextOf(texts, field), std::move(why)};
}

}  // namespace

InputRefusal MisfitRefusal(ModelMisfit misfit, const RunParameters& p, const InputTexts& t, UnitMode unit,
                           NumberStyle style) {
    switch (misfit) {
        case ModelMisfit::TooManyNodes:
            return Refusal(t, InputField::BeadWidth,
                           "the bead width gives N = " + GroupedCount(NodeCountQuotient(p.L)) + " nodes; at most " +
                               GroupedCount(MaxNodes - 1) + " (" + WidthOf(MaxNodes - 1, unit, style) + ")");
        case ModelMisfit::TooFewNodes: {
            const long double nodes = NodeCountQuotient(p.L);
            // A negative count is put in words because GroupedCount would take the minus sign for
            // a digit: -600 would come out as "-,600".
            const std::string count = nodes < 0 ? std::string("a negative number of") : GroupedCount(nodes);
            return Refusal(t, InputField::BeadWidth,
                           "the bead width gives N = " + count + " nodes; at least 1 (" + WidthOf(1, unit, style) +
                               ")");
        }
        case ModelMisfit::NegativeGap: return Refusal(t, InputField::MinimumGap, "negative");
        case ModelMisfit::NegativeThickness: return Refusal(t, InputField::BladeThickness, "negative");
        case ModelMisfit::NegativeSpeed: return Refusal(t, InputField::SurfaceSpeed, "negative");
        case ModelMisfit::NegativeViscosity: return Refusal(t, InputField::Viscosity, "negative");
        case ModelMisfit::AngleOutOfRange:
        case ModelMisfit::None: break;
    }
    // AngleOutOfRange ends here, and so would None, so the caller must pass a real misfit.
    return Refusal(t, InputField::BladeAngle, "the blade angle must be at least 0 and below 90");
}

}  // namespace vantrel
