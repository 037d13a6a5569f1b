#pragma once
#include <iterator>

#include "model/RunState.h"

namespace vantrel {

// What a quantity measures, which sets the units it is written and typed
// in. Every input and every result figure has one.
enum class UnitKind {
    Length, Speed, Viscosity, Angle, FlowPerWidth, Pressure, LoadPerWidth, Ratio,
    // Of the continuous models' inputs and figures (quantities/ModelInputs.h, ModelFigures.h).
    Consistency, Modulus, Time, ShearRate, BendingStiffness,
    // The coating colour's properties and the coat weight they give.
    MassFraction, Density, CoatWeight,
};

struct UnitKindDescription {
    UnitKind kind;
    const char* quantityName;   // "a length", within a sentence
    const char* acceptedUnits;  // the suffixes it takes, as a refusal lists them
    // The run's unit (ASCII, as the CSV header, the command line and the
    // design's output write it) in millimetre and centimetre mode; empty
    // for a ratio.
    const char* millimetreUnit;
    const char* centimetreUnit;
    // Where the window writes it otherwise ("Pa·s"), or nullptr.
    const char* windowUnit;
    // The unit in words after "in" in the command line's help ("mm or cm")
    // and in the window's tool tips ("degrees"), when not the run's unit.
    const char* optionUnits;
    const char* toolTipUnit;
    // Powers of ten from a value in centimetre mode to the same value in
    // millimetre mode: 1 for lengths and speeds, 2 for a flow per width.
    int millimetreTens;
};

inline constexpr UnitKindDescription UnitKinds[] = {
    {UnitKind::Length, "a length", "mm, cm, um, \xC2\xB5m or m", "mm", "cm", nullptr, "mm or cm", nullptr, 1},
    {UnitKind::Speed, "a speed", "mm/s, cm/s, m/s or m/min", "mm/s", "cm/s", nullptr, "mm/s or cm/s", nullptr, 1},
    {UnitKind::Viscosity, "a viscosity", "Pa.s, mPa.s or cP", "Pa.s", "Pa.s", "Pa\xC2\xB7s", nullptr, nullptr, 0},
    {UnitKind::Angle, "an angle", "degrees, without a unit", "deg", "deg", nullptr, "degrees", "degrees", 0},
    {UnitKind::FlowPerWidth, "a flow rate per width", "mm3/s.mm, cm3/s.cm, mm2/s, cm2/s or m2/s", "mm3/s.mm",
     "cm3/s.cm", nullptr, nullptr, nullptr, 2},
    {UnitKind::Pressure, "a pressure", "Pa, kPa, MPa or bar", "Pa", "Pa", nullptr, nullptr, nullptr, 0},
    {UnitKind::LoadPerWidth, "a load per width", "N/m, N/mm or kN/m", "N/m", "N/m", nullptr, nullptr, nullptr, 0},
    {UnitKind::Ratio, "a ratio", "no unit", "", "", "-", nullptr, nullptr, 0},
    {UnitKind::Consistency, "a consistency", "Pa.s^n or mPa.s^n (also written Pa\xC2\xB7s\xE2\x81\xBF)", "Pa.s^n",
     "Pa.s^n", "Pa\xC2\xB7s\xE2\x81\xBF", nullptr, nullptr, 0},
    {UnitKind::Modulus, "a modulus", "GPa or MPa", "GPa", "GPa", nullptr, nullptr, nullptr, 0},
    {UnitKind::Time, "a time", "s or ms", "s", "s", nullptr, nullptr, nullptr, 0},
    {UnitKind::ShearRate, "a shear rate", "1/s", "1/s", "1/s", nullptr, nullptr, nullptr, 0},
    {UnitKind::BendingStiffness, "a bending stiffness", "N.m or N\xC2\xB7m", "N.m", "N.m", "N\xC2\xB7m", nullptr,
     nullptr, 0},
    {UnitKind::MassFraction, "a mass fraction", "no unit or %", "", "", "-", nullptr, nullptr, 0},
    {UnitKind::Density, "a density", "kg/m3 or g/cm3", "kg/m3", "kg/m3", "kg/m\xC2\xB3", nullptr, nullptr, 0},
    {UnitKind::CoatWeight, "a coat weight", "g/m2 or kg/m2", "g/m2", "g/m2", "g/m\xC2\xB2", nullptr, nullptr, 0},
};

// The table is indexed by the kind.
constexpr bool UnitKindsInOrder() {
    for (int i = 0; i < static_cast<int>(std::size(UnitKinds)); ++i) {
        if (static_cast<int>(UnitKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(UnitKindsInOrder());

constexpr const UnitKindDescription& DescriptionOf(UnitKind kind) { return UnitKinds[static_cast<int>(kind)]; }

// The run's unit of the kind: "mm", "cm3/s.cm", "Pa", "" for a ratio.
constexpr const char* RunUnitOf(UnitKind kind, UnitMode unit) {
    const UnitKindDescription& d = DescriptionOf(kind);
    return unit == UnitMode::Millimetre ? d.millimetreUnit : d.centimetreUnit;
}

// The unit as the window and the study write it: "Pa·s", "-" for a ratio.
constexpr const char* WindowUnitOf(UnitKind kind, UnitMode unit) {
    const UnitKindDescription& d = DescriptionOf(kind);
    return d.windowUnit != nullptr ? d.windowUnit : RunUnitOf(kind, unit);
}

}  // namespace vantrel
