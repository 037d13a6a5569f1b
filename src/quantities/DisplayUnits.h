#pragma once
// How the model's values are shown in each unit mode, for every output
// (the report, the node table, the sweep rows, the plots) and for the
// window's unit switch. The model works in cm, cm/s, Pa/cm and cm2/s.
//
// Every product with a factor is formed at working precision. Where it is
// rounded to a double is part of each output's format:
// - the report hands the conditions, Q, Hp and dP/dx to the number writer
//   unrounded, and rounds x, H, the velocities and xPmax to doubles on the
//   way to their right-aligned fields;
// - the node table, the sweep rows and the plots store every product as a
//   double (DisplayValue);
// - the unit switch writes the unrounded product back as the field's text.
#include "model/RunState.h"

namespace vantrel {

struct DisplayUnits {
    const char* length;          // "mm" or "cm": lengths and positions
    const char* speed;           // speeds and velocities
    const char* gradient;        // pressure gradients
    const char* flow;            // flow rate per unit width
    long double lengthFactor;    // lengths, positions, speeds and velocities
    long double flowFactor;      // flow rate
    long double gradientFactor;  // pressure gradient: the extended 0.1
};

inline constexpr DisplayUnits MillimetreUnits{"mm", "mm/s", "Pa/mm", "mm3/s.mm", 10, 100, 0.1L};
inline constexpr DisplayUnits CentimetreUnits{"cm", "cm/s", "Pa/cm", "cm3/s.cm", 1, 1, 1};

constexpr const DisplayUnits& UnitsOf(UnitMode unit) {
    return unit == UnitMode::Millimetre ? MillimetreUnits : CentimetreUnits;
}

// Millimetre input is converted by the extended value nearest to 0.1: a
// multiplication, not a division by 10, whose last bits differ. The unit
// switch converts with the same factor toward centimetres and with 10 back.
inline constexpr long double MillimetreToCentimetre = 0.1L;
inline constexpr long double CentimetreToMillimetre = 10;

// A model value times a display factor, stored as a double.
inline double DisplayValue(double modelValue, long double factor) {
    return static_cast<double>(modelValue * factor);
}

}  // namespace vantrel
