#pragma once
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "numbertext/NumberText.h"
#include "quantities/UnitKind.h"

namespace vantrel {

// What a run may be told of the coating colour beyond its viscosity: the
// mass fraction of solids and the density of the wet colour. Neither enters
// the lubrication model; they turn the film it leaves on the web into coat
// weights (quantities/CoatWeight.h), and the density gives the reduced
// Reynolds number of the validity notes. Either may be left out.
struct ColourProperties {
    std::optional<double> solids;   // mass fraction, 0 < s <= 1
    std::optional<double> density;  // kg/m3 of the wet colour, > 0
};

enum class ColourInput { Solids, Density };

// Every list of the colour's inputs (the command line's options and help,
// the Python keywords, the study window's fields) is read from this table.
struct ColourInputDescription {
    ColourInput input;
    const char* name;           // "Solids": a label starts with it
    const char* sentenceName;   // "the solids fraction": a refusal names it so
    const char* option;         // "--solids"
    const char* pythonKeyword;  // "solids"
    UnitKind kind;              // its number is in the kind's own unit, or carries one of its units
    const char* help;           // what the command line's help says of it
    // Values above `above` and at most `atMost` are taken, as `range` says.
    double above;
    double atMost;
    const char* range;
    std::optional<double> ColourProperties::*value;
};

inline constexpr ColourInputDescription ColourInputs[] = {
    {ColourInput::Solids, "Solids", "the solids fraction", "--solids", "solids", UnitKind::MassFraction,
     "Mass fraction of solids in the coating colour (0.65, or 65%): with --density gives the dry coat weight", 0, 1,
     "above 0 and at most 1", &ColourProperties::solids},
    {ColourInput::Density, "Density", "the density", "--density", "density", UnitKind::Density,
     "Density of the wet coating colour in kg/m3 (or 1.6g/cm3): gives the coat weight, and the inertia note's "
     "Reynolds number",
     0, std::numeric_limits<double>::infinity(), "above 0", &ColourProperties::density},
};
inline constexpr int ColourInputCount = static_cast<int>(std::size(ColourInputs));

// The table is indexed by the input.
constexpr bool ColourInputsInOrder() {
    for (int i = 0; i < ColourInputCount; ++i) {
        if (static_cast<int>(ColourInputs[i].input) != i) return false;
    }
    return true;
}
static_assert(ColourInputsInOrder());

constexpr const ColourInputDescription& DescriptionOf(ColourInput input) {
    return ColourInputs[static_cast<int>(input)];
}

// A colour input's text, with or without a unit of its kind ("0.65", "65%",
// "1600", "1.6g/cm3"), read in `style`: the value stored as a double, or
// why it is refused ("not a number", "too large for a double", "the solids
// fraction must be above 0 and at most 1", "mm is a length; the density
// takes kg/m3 or g/cm3").
struct ColourInputReading {
    std::optional<double> value;
    std::string problem;  // empty when a value was read
};
ColourInputReading ReadColourInput(ColourInput input, std::string_view text, NumberStyle style);

// Why a value is out of the input's range ("the solids fraction must be
// above 0 and at most 1"), or empty when it is taken; a NaN never is.
std::string ColourRangeProblem(ColourInput input, double value);

}  // namespace vantrel
