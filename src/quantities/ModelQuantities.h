#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quantities/ColourInputs.h"
#include "quantities/Figures.h"
#include "quantities/ModelFigures.h"
#include "quantities/ModelInputs.h"

namespace vantrel {

// What a study of the continuous models shows of each point: every figure
// of the model figure table, and after each block's figures the coat
// weights its Hp gives on the colour (quantities/CoatWeight.h). The sweep's
// columns, the Python table's columns, the study's quantities and the
// design's targets walk the list that ModelQuantitiesOf makes of the two
// tables; nothing else lists them.
enum class ModelQuantityForm { Figure, WetCoatWeight, DryCoatWeight };

struct ModelCoatWeightDescription {
    ModelQuantityForm form;
    const char* name;  // "Coat weight": a column's name starts with it
    const char* key;   // "coat_weight": after the block's prefix in Python and the design's name
    ColourNeed needs;
};

inline constexpr ModelCoatWeightDescription ModelCoatWeights[] = {
    {ModelQuantityForm::WetCoatWeight, "Coat weight", "coat_weight", ColourNeed::Density},
    {ModelQuantityForm::DryCoatWeight, "Dry coat weight", "dry_coat_weight", ColourNeed::DensityAndSolids},
};

struct ModelQuantity {
    ModelBlock block;
    ModelQuantityForm form;
    ModelFigure figure;  // the figure itself, or the Hp whose coat weight it is

    friend bool operator==(const ModelQuantity&, const ModelQuantity&) = default;
};

// The film thickness of a block, from which its coat weights come.
constexpr ModelFigure HpOf(ModelBlock block) {
    return block == ModelBlock::Fluid ? ModelFigure::FluidHp : ModelFigure::BladeHp;
}

// The blocks that the models add (the shear-thinning liquid's when the
// liquid is not Newtonian, the flexible blade's when it is chosen), each
// with its coat weights where the colour has what they need; and every
// block with every coat weight (the names a design may take).
std::vector<ModelQuantity> ModelQuantitiesOf(FluidModel fluid, BladeModel blade, const ColourProperties& colour);
std::vector<ModelQuantity> AllModelQuantities();

// "flexible blade", "power-law liquid", "Carreau liquid": the model a
// block's figures belong to.
std::string ModelNameOf(ModelBlock block, FluidModel fluid);

// "Coating Thickness Hp, flexible blade (mm)", "Coat weight, flexible
// blade (g/m2)": its column in the sweep's CSV and Python's table.
std::string ColumnNameOf(const ModelQuantity& q, FluidModel fluid, UnitMode unit);
// "blade_hp", "fluid_land_viscosity", "blade_coat_weight": its key.
std::string KeyOf(const ModelQuantity& q);
// "blade-hp", "blade-coat-weight": the programs' name for it (--target).
std::string OptionNameOf(const ModelQuantity& q);
UnitKind KindOf(const ModelQuantity& q);
// Its short title in the study: "Hp, flexible blade".
std::string StudyNameOf(const ModelQuantity& q, FluidModel fluid);

// The quantity of that option name, if any.
std::optional<ModelQuantity> ModelQuantityOfOptionName(std::string_view name);

// Its value for the solved figures (in the run's unit), or nothing where
// the colour lacks what a coat weight needs.
std::optional<double> ValueOf(const ModelQuantity& q, const ModelFigureValues& figures, UnitMode unit,
                              const ColourProperties& colour);

// "free-length (mm)", "modulus (GPa)": a model input's column in the sweep.
std::string ColumnNameOf(ModelInput input, UnitMode unit);

}  // namespace vantrel
