/*
 * Builds the text that a run prints for one continuous model: a heading that states the model's
 * inputs as they were read, then one line per figure. Both blocks draw on the same figure table
 * and differ in the rows they pick from it, so the table's order is the order of the lines. The
 * flexible blade's heading names the liquid as well, through the same helper as the liquid's own
 * heading. Nothing is kept between calls.
 */
#include "continuous/ModelBlockText.h"

#include <cctype>
#include <cstdio>

#include "continuous/ModelSolve.h"

namespace vantrel {

namespace {

// As wide as the summary's labels, so that the "=" stand under each other.
constexpr std::size_t LabelWidth = 38;

// One significant digit: 1e-6 gives "1e-06", and 2.6e-7 would be shown rounded as "3e-07". The L
// in the format is needed for a long double.
std::string ToleranceText(long double tolerance) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0Le", tolerance);
    return text;
}

// "m = 0.5 Pa.s^n": an input's symbol, the text it was read as and its unit.
std::string Stated(const ModelSettings& s, ModelInput input, UnitMode unit) {
    const ModelInputDescription& d = DescriptionOf(input);
    const std::string unitText = RunUnitOf(d.kind, unit);
    // An input without a unit ends after its text, with no trailing blank: "n = 0.6".
    return std::string(d.symbol) + " = " + s.texts[static_cast<int>(input)] + (unitText.empty() ? "" : " " + unitText);
}

// The name starts in lower case where it can, as it also stands in the middle of the blade's
// heading.
std::string LiquidName(const ModelSettings& s, UnitMode unit) {
    switch (s.fluid) {
        case FluidModel::PowerLaw:
            return "power-law liquid " + Stated(s, ModelInput::Consistency, unit) + ", " +
                   Stated(s, ModelInput::Index, unit);
        case FluidModel::Carreau:
            return "Carreau liquid " + Stated(s, ModelInput::ZeroShearViscosity, unit) + ", " +
                   Stated(s, ModelInput::InfiniteShearViscosity, unit) + ", " +
                   Stated(s, ModelInput::TimeConstant, unit) + ", " + Stated(s, ModelInput::Index, unit);
        case FluidModel::Newtonian: break;
    }
    return "Newtonian liquid of the run";
}

}  // namespace

std::string ModelBlockHeading(const ModelSettings& s, ModelBlock block, UnitMode unit) {
    if (block == ModelBlock::Fluid) {
        std::string name = LiquidName(s, unit);
        // Turns "power-law" into "Power-law". The cast to unsigned char is needed because toupper
        // is undefined for negative values.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name + " on the rigid blade (continuous solution to a relative " + ToleranceText(FluidBeadTolerance) +
               "):";
    }
    const bool bent = s.flexible.mode == physics::BladeMode::Bent;
    // An empty modulus text means that the stiffness itself was given; otherwise the three inputs
    // it follows from are stated.
    std::string stiffness = s.texts[static_cast<int>(ModelInput::Modulus)].empty()
                                ? Stated(s, ModelInput::BladeStiffness, unit)
                                : Stated(s, ModelInput::Modulus, unit) + ", " + Stated(s, ModelInput::PlateThickness, unit) +
                                      ", " + Stated(s, ModelInput::PoissonsRatio, unit);
    return std::string("Flexible blade, ") + (bent ? "bent" : "stiff") + " mode, " +
           Stated(s, ModelInput::FreeLength, unit) + ", " + stiffness + ", with the " + LiquidName(s, unit) +
           " (equilibrium to a relative " + ToleranceText(ModelTolerance) + "):";
}

std::vector<std::string> ModelBlockLines(const ModelSettings& s, const ModelFigureValues& figures, ModelBlock block,
                                         UnitMode unit, NumberStyle style) {
    const bool added = block == ModelBlock::Fluid ? s.fluid != FluidModel::Newtonian : s.blade == BladeModel::Flexible;
    if (!added) return {};
    std::vector<std::string> lines{ModelBlockHeading(s, block, unit)};
    for (const ModelFigureDescription& d : ModelFigures) {
        if (d.block != block) continue;
        std::string label = ModelFigureLabel(d.figure, unit);
        // "Coating Thickness Hp (mm)" has 25 characters and gets 13 blanks. A label longer than
        // the width is kept whole and pushes its "=" to the right.
        if (label.size() < LabelWidth) label.resize(LabelWidth, ' ');
        lines.push_back(label + "=  " +
                        FormatNumber(ModelFigureValue(figures, d.figure), NumberForm::Exponent, 5, 2, style));
    }
    return lines;
}

}  // namespace vantrel
