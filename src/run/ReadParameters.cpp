#include "run/ReadParameters.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <optional>

#include "model/InputValidation.h"
#include "report/ParseNumber.h"

namespace vantrel {

namespace {

// Millimetre input is converted by this factor, the extended value nearest
// to 0.1: a multiplication, not a division by 10.
constexpr long double MillimetreToCentimetre = 0.1L;

// The smallest magnitude that rounds to infinity as a double: the largest
// double plus half its last place.
constexpr long double DoubleOverflowThreshold = static_cast<long double>(DBL_MAX) + 0x1p970L;

// Reads one field into a stored value: false when the text is not a number
// or its value (after the millimetre scaling) does not fit a double.
bool ReadField(const std::function<std::string(InputField)>& textOf, InputField field, bool scale,
               double& stored) {
    const std::optional<long double> value = ParseNumber(textOf(field));
    if (!value) return false;
    const long double scaled = scale ? *value * MillimetreToCentimetre : *value;
    if (!(std::fabs(scaled) < DoubleOverflowThreshold)) return false;
    stored = static_cast<double>(scaled);
    // Rounding below the smallest double passes silently.
    std::feclearexcept(FE_UNDERFLOW | FE_INEXACT);
    return true;
}

}  // namespace

bool ReadParameters(RunParameters& p, UnitMode unit, const std::function<std::string(InputField)>& textOf) {
    const bool mm = unit == UnitMode::Millimetre;
    return ReadField(textOf, InputField::BeadWidth, mm, p.L) &&
           ReadField(textOf, InputField::MinimumGap, mm, p.H0) &&
           ReadField(textOf, InputField::BladeThickness, mm, p.ht) &&
           ReadField(textOf, InputField::BladeAngle, false, p.theta) &&
           ReadField(textOf, InputField::SurfaceSpeed, mm, p.U) &&
           ReadField(textOf, InputField::Viscosity, false, p.mu) && ParametersFitModel(p);
}

}  // namespace vantrel
