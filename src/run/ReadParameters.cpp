#include "run/ReadParameters.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <optional>

#include "model/InputValidation.h"
#include "quantities/DisplayUnits.h"

namespace vantrel {

namespace {

// The smallest magnitude that rounds to infinity as a double: the largest
// double plus half its last place.
constexpr long double DoubleOverflowThreshold = static_cast<long double>(DBL_MAX) + 0x1p970L;

// Reads one field into a stored value: false when the text is not a number
// or its value (after the millimetre scaling) does not fit a double.
bool ReadField(const InputTexts& texts, InputField field, NumberStyle style, bool scale, double& stored) {
    const std::optional<long double> value = ParseNumber(TextOf(texts, field), style);
    if (!value) return false;
    const long double scaled = scale ? *value * MillimetreToCentimetre : *value;
    if (!(std::fabs(scaled) < DoubleOverflowThreshold)) return false;
    stored = static_cast<double>(scaled);
    // Rounding below the smallest double passes silently.
    std::feclearexcept(FE_UNDERFLOW | FE_INEXACT);
    return true;
}

}  // namespace

bool ReadParameters(RunParameters& p, UnitMode unit, const InputTexts& texts, NumberStyle style) {
    const bool mm = unit == UnitMode::Millimetre;
    return ReadField(texts, InputField::BeadWidth, style, mm, p.L) &&
           ReadField(texts, InputField::MinimumGap, style, mm, p.H0) &&
           ReadField(texts, InputField::BladeThickness, style, mm, p.ht) &&
           ReadField(texts, InputField::BladeAngle, style, false, p.theta) &&
           ReadField(texts, InputField::SurfaceSpeed, style, mm, p.U) &&
           ReadField(texts, InputField::Viscosity, style, false, p.mu) && ParametersFitModel(p);
}

}  // namespace vantrel
