#include "run/ReadParameters.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <optional>

#include "model/InputValidation.h"
#include "quantities/DisplayUnits.h"
#include "quantities/Inputs.h"

namespace vantrel {

namespace {

// The smallest magnitude that rounds to infinity as a double: the largest
// double plus half its last place.
constexpr long double DoubleOverflowThreshold = static_cast<long double>(DBL_MAX) + 0x1p970L;

// Reads one field into a stored value; why not, when the text is not a
// number or its value (after the millimetre scaling) does not fit a double.
const char* ReadField(const InputTexts& texts, InputField field, NumberStyle style, bool mm, double& stored) {
    const std::optional<long double> value = ParseNumber(TextOf(texts, field), style);
    if (!value) return "not a number";
    // Millimetre lengths and speeds are read as centimetres.
    const bool scale = mm && DescriptionOf(DescriptionOf(field).kind).millimetreTens != 0;
    const long double scaled = scale ? *value * MillimetreToCentimetre : *value;
    if (!(std::fabs(scaled) < DoubleOverflowThreshold)) return "too large for a double";
    stored = static_cast<double>(scaled);
    // Rounding below the smallest double passes silently.
    std::feclearexcept(FE_UNDERFLOW | FE_INEXACT);
    return nullptr;
}

}  // namespace

bool ReadParameters(RunParameters& p, UnitMode unit, const InputTexts& texts, NumberStyle style,
                    InputRefusal* refusal) {
    const bool mm = unit == UnitMode::Millimetre;
    struct Stored {
        InputField field;
        double& value;
    };
    const Stored order[] = {{InputField::BeadWidth, p.L},     {InputField::MinimumGap, p.H0},
                            {InputField::BladeThickness, p.ht}, {InputField::BladeAngle, p.theta},
                            {InputField::SurfaceSpeed, p.U},  {InputField::Viscosity, p.mu}};
    for (const Stored& s : order) {
        if (const char* why = ReadField(texts, s.field, style, mm, s.value)) {
            if (refusal) *refusal = {s.field, TextOf(texts, s.field), why};
            return false;
        }
    }
    const ModelMisfit misfit = MisfitOf(p);
    if (misfit == ModelMisfit::None) return true;
    if (refusal) *refusal = MisfitRefusal(misfit, p, texts, unit, style);
    return false;
}

}  // namespace vantrel
