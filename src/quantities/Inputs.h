#pragma once
#include <iterator>
#include <string>

#include "quantities/InputTexts.h"
#include "quantities/UnitKind.h"

namespace vantrel {

// The six inputs of a run, in the order a run reads them: every list of
// inputs (the command line's options and help, the sweep CSV's columns, the
// study's labels, the window's tool tips, the design's --vary names, the
// Python keywords) is read from this table.
struct InputDescription {
    InputField field;
    const char* name;           // "Bead width": a label starts with it
    const char* symbol;         // "L", "θ": as the window writes it (UTF-8)
    const char* asciiSymbol;    // "L", "theta": the CSV header, the command line's help
    const char* option;         // "--bead-width"; without "--" the design's --vary name
    const char* otherOption;    // another name of the option, or nullptr
    const char* pythonKeyword;  // "bead_width"
    UnitKind kind;
    const char* defaultText;     // the window's default text (in mm), with "." as decimal separator
    const char* suffixExamples;  // the help's examples of texts with a unit, or nullptr
    const char* optionRange;     // what the command line's help says the option accepts
    // The tool tip's accepted range in the window's unit, millimetre and
    // centimetre mode, with "." as decimal separator.
    const char* millimetreRange;
    const char* centimetreRange;
    bool fixedInWindow;  // the main window keeps it fixed; the study varies it
};

// The grid has 1 to 6000 spacings of 0.01 mm; a zero gap, angle, speed or
// viscosity is taken, and ends the run with its fault.
inline constexpr InputDescription Inputs[] = {
    {InputField::BeadWidth, "Bead width", "L", "L", "--bead-width", nullptr, "bead_width", UnitKind::Length,
     "5.0", "5mm, 0.5cm, 0.005m", "N = L / 0.01 mm nodes, 1 to 6,000, so 0.01 to 60 mm",
     "0.01 to 60 (1 to 6000 grid spacings of 0.01 mm)", "0.001 to 6 (1 to 6000 grid spacings of 0.001 cm)",
     false},
    {InputField::MinimumGap, "Minimum gap", "H0", "H0", "--gap", nullptr, "gap", UnitKind::Length, "0.02", "20um",
     "0 or more (0 ends the run with a fault)", "above 0", "above 0", true},
    {InputField::BladeThickness, "Blade thickness", "ht", "ht", "--thickness", "--blade-thickness", "thickness",
     UnitKind::Length, "0.1", "100um", "0 or more", "0 or more", "0 or more", false},
    {InputField::BladeAngle, "Blade angle", "\xCE\xB8", "theta", "--angle", nullptr, "angle", UnitKind::Angle,
     "60.0", nullptr, "at least 0 and below 90 (0 ends the run with a fault)", "above 0 and below 90",
     "above 0 and below 90", false},
    {InputField::SurfaceSpeed, "Surface speed", "U", "U", "--speed", nullptr, "speed", UnitKind::Speed, "2000.0",
     "1500m/min, 2m/s", "0 or more (0 ends the run with a fault)", "above 0", "above 0", false},
    {InputField::Viscosity, "Viscosity", "\xCE\xBC", "mu", "--viscosity", nullptr, "viscosity", UnitKind::Viscosity,
     "0.005", "50mPa.s, 50cP", "0 or more (0 ends the run with a fault)", "above 0", "above 0", true},
};
static_assert(std::size(Inputs) == InputFieldCount);

// The table is indexed by the field.
constexpr bool InputsInOrder() {
    for (int i = 0; i < InputFieldCount; ++i) {
        if (static_cast<int>(Inputs[i].field) != i) return false;
    }
    return true;
}
static_assert(InputsInOrder());

constexpr const InputDescription& DescriptionOf(InputField field) { return Inputs[static_cast<int>(field)]; }

// "bead width", "minimum gap": the name within a sentence.
std::string SentenceNameOf(InputField field);
// "Bead width L", "Blade angle θ": the window's and the study's label.
std::string TitleOf(InputField field);
// "L (mm)", "theta (deg)": the input's column of the sweep CSV.
std::string CsvHeaderOf(InputField field, UnitMode unit);
// "--thickness,--blade-thickness": the option's names as the parser takes them.
std::string OptionNamesOf(InputField field);
// "Bead width L in mm or cm (or 5mm, 0.5cm, 0.005m): N = ...": its help.
std::string OptionHelpOf(InputField field);
// "Bead width L in mm: 0.01 to 60 (...)": the window's tool tip, with "."
// as decimal separator.
std::string ToolTipOf(InputField field, UnitMode unit);

}  // namespace vantrel
