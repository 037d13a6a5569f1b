#include "quantities/UnitSuffix.h"

#include <cmath>
#include <optional>

#include "model/FloatFault.h"
#include "quantities/Inputs.h"

namespace vantrel {

namespace {

// A unit as a multiple of the model's own (cm, cm/s, Pa.s, cm2/s, Pa, N/m;
// for the coating colour a fraction, kg/m3 and g/m2):
// the value times 10^tens, times `times`, divided by `divide`. Powers of
// ten are kept apart so that decimal conversions divide or multiply by
// exact whole numbers.
struct UnitFactor {
    std::string_view name;
    UnitKind kind;
    int tens;
    int times;
    int divide;
};

constexpr UnitFactor Units[] = {
    {"mm", UnitKind::Length, -1, 1, 1},
    {"cm", UnitKind::Length, 0, 1, 1},
    {"um", UnitKind::Length, -4, 1, 1},
    {"\xC2\xB5m", UnitKind::Length, -4, 1, 1},
    {"\xCE\xBCm", UnitKind::Length, -4, 1, 1},
    {"m", UnitKind::Length, 2, 1, 1},
    {"mm/s", UnitKind::Speed, -1, 1, 1},
    {"cm/s", UnitKind::Speed, 0, 1, 1},
    {"m/s", UnitKind::Speed, 2, 1, 1},
    {"m/min", UnitKind::Speed, 2, 1, 60},
    {"Pa.s", UnitKind::Viscosity, 0, 1, 1},
    {"Pa\xC2\xB7s", UnitKind::Viscosity, 0, 1, 1},
    {"mPa.s", UnitKind::Viscosity, -3, 1, 1},
    {"mPa\xC2\xB7s", UnitKind::Viscosity, -3, 1, 1},
    {"cP", UnitKind::Viscosity, -3, 1, 1},
    {"mm3/s.mm", UnitKind::FlowPerWidth, -2, 1, 1},
    {"cm3/s.cm", UnitKind::FlowPerWidth, 0, 1, 1},
    {"mm2/s", UnitKind::FlowPerWidth, -2, 1, 1},
    {"cm2/s", UnitKind::FlowPerWidth, 0, 1, 1},
    {"m2/s", UnitKind::FlowPerWidth, 4, 1, 1},
    {"Pa", UnitKind::Pressure, 0, 1, 1},
    {"kPa", UnitKind::Pressure, 3, 1, 1},
    {"MPa", UnitKind::Pressure, 6, 1, 1},
    {"bar", UnitKind::Pressure, 5, 1, 1},
    {"N/m", UnitKind::LoadPerWidth, 0, 1, 1},
    {"N/mm", UnitKind::LoadPerWidth, 3, 1, 1},
    {"kN/m", UnitKind::LoadPerWidth, 3, 1, 1},
    // The continuous models' own: a consistency in Pa.s^n, a modulus in
    // GPa (a blade's is hundreds of them), a time in s, a bending
    // stiffness per unit width in N.m.
    {"Pa.s^n", UnitKind::Consistency, 0, 1, 1},
    {"Pa\xC2\xB7s^n", UnitKind::Consistency, 0, 1, 1},
    {"Pa.s\xE2\x81\xBF", UnitKind::Consistency, 0, 1, 1},
    {"Pa\xC2\xB7s\xE2\x81\xBF", UnitKind::Consistency, 0, 1, 1},
    {"mPa.s^n", UnitKind::Consistency, -3, 1, 1},
    {"mPa\xC2\xB7s^n", UnitKind::Consistency, -3, 1, 1},
    {"GPa", UnitKind::Modulus, 0, 1, 1},
    {"MPa", UnitKind::Modulus, -3, 1, 1},
    {"s", UnitKind::Time, 0, 1, 1},
    {"ms", UnitKind::Time, -3, 1, 1},
    {"N.m", UnitKind::BendingStiffness, 0, 1, 1},
    {"N\xC2\xB7m", UnitKind::BendingStiffness, 0, 1, 1},
    // The coating colour's: a fraction in %, a density, a coat weight.
    {"%", UnitKind::MassFraction, -2, 1, 1},
    {"kg/m3", UnitKind::Density, 0, 1, 1},
    {"kg/m\xC2\xB3", UnitKind::Density, 0, 1, 1},
    {"g/cm3", UnitKind::Density, 3, 1, 1},
    {"g/cm\xC2\xB3", UnitKind::Density, 3, 1, 1},
    {"g/m2", UnitKind::CoatWeight, 0, 1, 1},
    {"g/m\xC2\xB2", UnitKind::CoatWeight, 0, 1, 1},
    {"kg/m2", UnitKind::CoatWeight, 3, 1, 1},
    {"kg/m\xC2\xB2", UnitKind::CoatWeight, 3, 1, 1},
};

// Whether an input has this kind: an input's text is looked at for those
// units alone.
bool IsInputKind(UnitKind kind) {
    for (const InputDescription& d : Inputs) {
        if (d.kind == kind) return true;
    }
    return false;
}

// The longest unit name that ends the text (after blanks are trimmed); of
// two names alike ("MPa", a pressure and a modulus), the one of the kind
// wanted.
const UnitFactor* UnitAtEnd(std::string_view text, bool inputKindsOnly, UnitKind wanted) {
    const UnitFactor* found = nullptr;
    for (const UnitFactor& u : Units) {
        if (inputKindsOnly && !IsInputKind(u.kind)) continue;
        if (text.size() <= u.name.size() || text.substr(text.size() - u.name.size()) != u.name) continue;
        if (found == nullptr || u.name.size() > found->name.size() ||
            (u.name.size() == found->name.size() && u.kind == wanted)) {
            found = &u;
        }
    }
    return found;
}

long double PowerOfTen(int exponent) {
    long double p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

std::string_view TrimmedAtEnd(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string WrongKind(const UnitFactor& u, std::string_view name, UnitKind wanted) {
    return std::string(u.name) + " is " + DescriptionOf(u.kind).quantityName + "; " + std::string(name) +
           " takes " + DescriptionOf(wanted).acceptedUnits;
}

// The value in unit `u` in the run's unit, stored as a double.
double Converted(long double value, const UnitFactor& u, UnitMode unit) {
    int tens = u.tens;
    if (unit == UnitMode::Millimetre) tens += DescriptionOf(u.kind).millimetreTens;
    long double converted = value;
    if (tens > 0) converted *= PowerOfTen(tens);
    if (tens < 0) converted /= PowerOfTen(-tens);
    converted = converted * u.times / u.divide;
    return static_cast<double>(converted);
}

}  // namespace

SuffixConversion ConvertUnitSuffix(InputField field, std::string_view text, UnitMode unit, NumberStyle style) {
    const std::string_view trimmed = TrimmedAtEnd(text);
    const UnitFactor* u = UnitAtEnd(trimmed, true, DescriptionOf(field).kind);
    if (u == nullptr) return {std::string(text), {}};
    const std::string_view number = trimmed.substr(0, trimmed.size() - u->name.size());
    // The conversion and its shortest text may underflow, overflow or be
    // inexact: in an environment of their own, the caller's flags and
    // control words come back as they were.
    const FloatEnvironmentScope environment;
    const std::optional<long double> value = ParseNumber(number, style);
    if (!value) return {std::string(text), {}};
    const UnitKind wanted = DescriptionOf(field).kind;
    if (u->kind != wanted) return {std::string(text), WrongKind(*u, "the " + SentenceNameOf(field), wanted)};
    const double stored = Converted(*value, *u, unit);
    // A value beyond a double keeps its text, which the run then refuses.
    if (!std::isfinite(stored)) {
        return {std::string(text), std::string(u->name) + " converts to a value too large for a double"};
    }
    return {ShortestText(stored, style), {}};
}

SuffixedValue ReadSuffixedValue(UnitKind kind, std::string_view name, std::string_view text, UnitMode unit,
                                NumberStyle style) {
    const FloatEnvironmentScope environment;
    const std::string_view trimmed = TrimmedAtEnd(text);
    const UnitFactor* u = UnitAtEnd(trimmed, false, kind);
    // A text without a unit is a number in the run's unit.
    if (u == nullptr) {
        const std::optional<long double> value = ParseNumber(text, style);
        if (!value) return {};
        return {static_cast<double>(*value), {}};
    }
    const std::optional<long double> value = ParseNumber(trimmed.substr(0, trimmed.size() - u->name.size()), style);
    if (!value) return {};
    if (u->kind != kind) return {std::nullopt, WrongKind(*u, name, kind)};
    return {Converted(*value, *u, unit), {}};
}

}  // namespace vantrel
