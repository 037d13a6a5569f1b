/*
 * Lists the quantities that a choice of models and a colour yields, and derives the names, unit
 * kind and value of each from the table rows. A coat weight carries its block's Hp as its figure,
 * so its value is worked out from that film thickness on request and not stored. Option names are
 * keys with hyphens, and the lookup by option name regenerates them over the full list, so the two
 * directions cannot drift apart.
 */
#include "quantities/ModelQuantities.h"

#include <cctype>

#include "quantities/CoatWeight.h"

namespace vantrel {

namespace {

// ValueOf dereferences the colour's optionals on the strength of this answer, so a need must cover
// each property its coat weight reads.
bool ColourGives(ColourNeed needs, const ColourProperties& colour) {
    switch (needs) {
        case ColourNeed::None: return true;
        case ColourNeed::Density: return colour.density.has_value();
        case ColourNeed::DensityAndSolids: return colour.density.has_value() && colour.solids.has_value();
    }
    return false;
}

// Picks the row by position: row 0 must stay the wet weight, and any other form reads row 1, so
// callers rule out Figure first.
const ModelCoatWeightDescription& CoatWeightOf(ModelQuantityForm form) {
    return ModelCoatWeights[form == ModelQuantityForm::WetCoatWeight ? 0 : 1];
}

// A null colour lifts the filter, so both coat weights are listed whatever they need.
void AppendBlock(std::vector<ModelQuantity>& list, ModelBlock block, const ColourProperties* colour) {
    for (const ModelFigureDescription& d : ModelFigures) {
        if (d.block == block) list.push_back({block, ModelQuantityForm::Figure, d.figure});
    }
    for (const ModelCoatWeightDescription& c : ModelCoatWeights) {
        if (colour == nullptr || ColourGives(c.needs, *colour)) list.push_back({block, c.form, HpOf(block)});
    }
}

const char* PrefixOf(ModelBlock block) { return block == ModelBlock::Fluid ? "fluid_" : "blade_"; }

}  // namespace

std::vector<ModelQuantity> ModelQuantitiesOf(FluidModel fluid, BladeModel blade, const ColourProperties& colour) {
    std::vector<ModelQuantity> list;
    if (fluid != FluidModel::Newtonian) AppendBlock(list, ModelBlock::Fluid, &colour);
    if (blade == BladeModel::Flexible) AppendBlock(list, ModelBlock::Blade, &colour);
    return list;
}

// Gives 16 entries: five fluid figures and seven blade figures, with two coat weights after each
// block.
std::vector<ModelQuantity> AllModelQuantities() {
    std::vector<ModelQuantity> list;
    AppendBlock(list, ModelBlock::Fluid, nullptr);
    AppendBlock(list, ModelBlock::Blade, nullptr);
    return list;
}

// A Newtonian fluid would also read as power-law here, but ModelQuantitiesOf lists no fluid block
// for it.
std::string ModelNameOf(ModelBlock block, FluidModel fluid) {
    if (block == ModelBlock::Blade) return "flexible blade";
    return fluid == FluidModel::Carreau ? "Carreau liquid" : "power-law liquid";
}

UnitKind KindOf(const ModelQuantity& q) {
    return q.form == ModelQuantityForm::Figure ? DescriptionOf(q.figure).kind : UnitKind::CoatWeight;
}

std::string ColumnNameOf(const ModelQuantity& q, FluidModel fluid, UnitMode unit) {
    const std::string name = q.form == ModelQuantityForm::Figure ? DescriptionOf(q.figure).label : CoatWeightOf(q.form).name;
    const std::string unitText = RunUnitOf(KindOf(q), unit);
    return name + ", " + ModelNameOf(q.block, fluid) + (unitText.empty() ? "" : " (" + unitText + ")");
}

// The prefix keeps keys unique, since both blocks have figures keyed "hp", "pmax" and "load".
std::string KeyOf(const ModelQuantity& q) {
    return PrefixOf(q.block) +
           std::string(q.form == ModelQuantityForm::Figure ? DescriptionOf(q.figure).pythonKey : CoatWeightOf(q.form).key);
}

std::string OptionNameOf(const ModelQuantity& q) {
    std::string name = KeyOf(q);
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

std::string StudyNameOf(const ModelQuantity& q, FluidModel fluid) {
    std::string name;
    if (q.form != ModelQuantityForm::Figure) {
        name = CoatWeightOf(q.form).name;
    } else {
        // The label's last word is the figure's symbol where it has one
        // ("Coating Thickness Hp"); otherwise the whole label.
        const std::string label = DescriptionOf(q.figure).label;
        const std::size_t space = label.rfind(' ');
        // Without a space, rfind returns npos and npos + 1 wraps to 0, so the whole label is
        // taken.
        const std::string last = label.substr(space + 1);
        const bool symbol = last.size() <= 4 && !last.empty() && std::isupper(static_cast<unsigned char>(last[0]));
        name = symbol ? last : label;
    }
    return name + ", " + ModelNameOf(q.block, fluid);
}

std::optional<ModelQuantity> ModelQuantityOfOptionName(std::string_view name) {
    for (const ModelQuantity& q : AllModelQuantities()) {
        if (OptionNameOf(q) == name) return q;
    }
    return std::nullopt;
}

std::optional<double> ValueOf(const ModelQuantity& q, const ModelFigureValues& figures, UnitMode unit,
                              const ColourProperties& colour) {
    if (q.form == ModelQuantityForm::Figure) return ModelFigureValue(figures, q.figure);
    // Must come before the dereferences below: density is read for both weights, solids for the
    // dry one.
    if (!ColourGives(CoatWeightOf(q.form).needs, colour)) return std::nullopt;
    const double wet = WetCoatWeight(ModelFigureValue(figures, q.figure), unit, *colour.density);
    if (q.form == ModelQuantityForm::WetCoatWeight) return wet;
    return DryCoatWeight(wet, *colour.solids);
}

std::string ColumnNameOf(ModelInput input, UnitMode unit) {
    const ModelInputDescription& d = DescriptionOf(input);
    const std::string unitText = RunUnitOf(d.kind, unit);
    // Skips the two leading hyphens, so each option in the table must begin with "--".
    return std::string(d.option + 2) + (unitText.empty() ? "" : " (" + unitText + ")");
}

}  // namespace vantrel
