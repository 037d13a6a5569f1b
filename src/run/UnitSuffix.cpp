#include "run/UnitSuffix.h"

#include <cmath>
#include <optional>

#include "model/FloatFault.h"

namespace vantrel {

namespace {

enum class Quantity { Length, Speed, Viscosity, Angle };

Quantity QuantityOf(InputField field) {
    switch (field) {
        case InputField::BeadWidth:
        case InputField::MinimumGap:
        case InputField::BladeThickness: return Quantity::Length;
        case InputField::SurfaceSpeed: return Quantity::Speed;
        case InputField::Viscosity: return Quantity::Viscosity;
        case InputField::BladeAngle: return Quantity::Angle;
    }
    // Reached only by a value outside the listed fields; since no unit in the table is an angle,
    // such a field refuses every unit.
    return Quantity::Angle;
}

// A unit as a multiple of the model's own (cm, cm/s, Pa.s): the value times
// 10^tens, times `times`, divided by `divide`. Powers of ten are kept apart
// so that decimal conversions divide or multiply by exact whole numbers.
struct UnitFactor {
    std::string_view name;
    Quantity quantity;
    // For m/min, tens is 2 and divide is 60, so 1500 m/min becomes 1500 * 100 / 60 = 2500 cm/s.
    int tens;
    int times;
    int divide;
};

// The micro sign and the Greek mu look alike but differ in their bytes, so both spellings need a
// row. Row order does not matter, because UnitAtEnd compares name lengths.
constexpr UnitFactor Units[] = {
    {"mm", Quantity::Length, -1, 1, 1},          {"cm", Quantity::Length, 0, 1, 1},
    {"um", Quantity::Length, -4, 1, 1},          {"\xC2\xB5m", Quantity::Length, -4, 1, 1},
    {"\xCE\xBCm", Quantity::Length, -4, 1, 1},   {"m", Quantity::Length, 2, 1, 1},
    {"mm/s", Quantity::Speed, -1, 1, 1},         {"cm/s", Quantity::Speed, 0, 1, 1},
    {"m/s", Quantity::Speed, 2, 1, 1},           {"m/min", Quantity::Speed, 2, 1, 60},
    {"Pa.s", Quantity::Viscosity, 0, 1, 1},      {"Pa\xC2\xB7s", Quantity::Viscosity, 0, 1, 1},
    {"mPa.s", Quantity::Viscosity, -3, 1, 1},    {"mPa\xC2\xB7s", Quantity::Viscosity, -3, 1, 1},
    {"cP", Quantity::Viscosity, -3, 1, 1},
};

const char* QuantityName(Quantity q) {
    switch (q) {
        case Quantity::Length: return "a length";
        case Quantity::Speed: return "a speed";
        case Quantity::Viscosity: return "a viscosity";
        case Quantity::Angle: return "an angle";
    }
    return "";
}

const char* AcceptedUnits(Quantity q) {
    switch (q) {
        case Quantity::Length: return "mm, cm, um, \xC2\xB5m or m";
        case Quantity::Speed: return "mm/s, cm/s, m/s or m/min";
        case Quantity::Viscosity: return "Pa.s, mPa.s or cP";
        case Quantity::Angle: return "degrees, without a unit";
    }
    return "";
}

const char* InputNameOf(InputField field) {
    switch (field) {
        case InputField::BeadWidth: return "the bead width";
        case InputField::MinimumGap: return "the minimum gap";
        case InputField::BladeThickness: return "the blade thickness";
        case InputField::BladeAngle: return "the blade angle";
        case InputField::SurfaceSpeed: return "the surface speed";
        case InputField::Viscosity: return "the viscosity";
    }
    return "";
}

// The longest unit name that ends the text (after blanks are trimmed).
const UnitFactor* UnitAtEnd(std::string_view text) {
    const UnitFactor* found = nullptr;
    for (const UnitFactor& u : Units) {
        // "20mm" ends in both "m" and "mm"; the longer name must win, or "20m" would be left as
        // the number. The strict size test keeps at least one character in front of the unit.
        if (text.size() > u.name.size() && text.substr(text.size() - u.name.size()) == u.name &&
            (found == nullptr || u.name.size() > found->name.size())) {
            found = &u;
        }
    }
    return found;
}

// Expects a magnitude: zero or a negative exponent gives 1, so the caller negates negative powers
// and divides. The exponents used here stay small enough for the result to be exact.
long double PowerOfTen(int exponent) {
    long double p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

}  // namespace

SuffixConversion ConvertUnitSuffix(InputField field, std::string_view text, UnitMode unit, NumberStyle style) {
    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    const UnitFactor* u = UnitAtEnd(trimmed);
    if (u == nullptr) return {std::string(text), {}};
    const std::string_view number = trimmed.substr(0, trimmed.size() - u->name.size());
    // The conversion and its shortest text may underflow, overflow or be
    // inexact: in an environment of their own, the caller's flags and
    // control words come back as they were.
    const FloatEnvironmentScope environment;
    const std::optional<long double> value = ParseNumber(number, style);
    if (!value) return {std::string(text), {}};
    const Quantity wanted = QuantityOf(field);
    if (u->quantity != wanted) {
        return {std::string(text), std::string(u->name) + " is " + QuantityName(u->quantity) + "; " +
                                       InputNameOf(field) + " takes " + AcceptedUnits(wanted)};
    }
    // The run's unit is cm (cm/s) or mm (mm/s); viscosity is always Pa.s.
    int tens = u->tens;
    if (unit == UnitMode::Millimetre && wanted != Quantity::Viscosity) tens += 1;
    long double converted = *value;
    if (tens > 0) converted *= PowerOfTen(tens);
    if (tens < 0) converted /= PowerOfTen(-tens);
    converted = converted * u->times / u->divide;
    const double stored = static_cast<double>(converted);
    const bool fits = std::isfinite(stored);
    // A value beyond a double keeps its text, which the run then refuses.
    if (!fits) return {std::string(text), std::string(u->name) + " converts to a value too large for a double"};
    return {ShortestText(stored, style), {}};
}

}  // namespace vantrel
