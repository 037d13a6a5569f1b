#pragma once
#include <iterator>
#include <string>

#include "quantities/UnitKind.h"

namespace vantrel {

// The figures of the continuous models a run adds, in the run's unit
// (lengths in mm or cm, Pa, N/m, 1/s, Pa.s, degrees), each stored as a
// double: what the command line prints after the grid's summary and what
// Python's result holds.
struct ModelFigureValues {
    // The shear-thinning liquid on the run's rigid blade.
    double fluidHp = 0;
    double fluidPmax = 0;
    double fluidLoad = 0;
    double landShearRate = 0;  // its size at the wall where it is larger, at the exit
    double landViscosity = 0;  // shear stress over shear rate there
    // The flexible blade in equilibrium with the bead.
    double bladeGap = 0;
    double tipAngle = 0;
    double bladeHp = 0;
    double bladePmax = 0;
    double bladeLoad = 0;
    double deflection = 0;
    double rotation = 0;
};

// Which block a figure is printed in, after its model's heading.
enum class ModelBlock { Fluid, Blade };

enum class ModelFigure {
    FluidHp, FluidPmax, FluidLoad, LandShearRate, LandViscosity,
    BladeGap, TipAngle, BladeHp, BladePmax, BladeLoad, Deflection, Rotation,
};

struct ModelFigureDescription {
    ModelFigure figure;
    ModelBlock block;
    const char* label;      // "Coating Thickness Hp": the printed line starts with it, before its unit
    const char* pythonKey;  // "hp": the field of the block's figures in Python
    UnitKind kind;
    double ModelFigureValues::*value;
};

inline constexpr ModelFigureDescription ModelFigures[] = {
    {ModelFigure::FluidHp, ModelBlock::Fluid, "Coating Thickness Hp", "hp", UnitKind::Length,
     &ModelFigureValues::fluidHp},
    {ModelFigure::FluidPmax, ModelBlock::Fluid, "Maximum Pressure Pmax", "pmax", UnitKind::Pressure,
     &ModelFigureValues::fluidPmax},
    {ModelFigure::FluidLoad, ModelBlock::Fluid, "Blade Load F", "load", UnitKind::LoadPerWidth,
     &ModelFigureValues::fluidLoad},
    {ModelFigure::LandShearRate, ModelBlock::Fluid, "Shear Rate at the Land", "land_shear_rate", UnitKind::ShearRate,
     &ModelFigureValues::landShearRate},
    {ModelFigure::LandViscosity, ModelBlock::Fluid, "Viscosity at the Land", "land_viscosity", UnitKind::Viscosity,
     &ModelFigureValues::landViscosity},
    {ModelFigure::BladeGap, ModelBlock::Blade, "Equilibrium Minimum Gap", "gap", UnitKind::Length,
     &ModelFigureValues::bladeGap},
    {ModelFigure::TipAngle, ModelBlock::Blade, "Tip Angle to the Web", "tip_angle", UnitKind::Angle,
     &ModelFigureValues::tipAngle},
    {ModelFigure::BladeHp, ModelBlock::Blade, "Coating Thickness Hp", "hp", UnitKind::Length,
     &ModelFigureValues::bladeHp},
    {ModelFigure::BladePmax, ModelBlock::Blade, "Maximum Pressure Pmax", "pmax", UnitKind::Pressure,
     &ModelFigureValues::bladePmax},
    {ModelFigure::BladeLoad, ModelBlock::Blade, "Blade Load F", "load", UnitKind::LoadPerWidth,
     &ModelFigureValues::bladeLoad},
    {ModelFigure::Deflection, ModelBlock::Blade, "Tip Deflection", "deflection", UnitKind::Length,
     &ModelFigureValues::deflection},
    {ModelFigure::Rotation, ModelBlock::Blade, "Tip Rotation", "rotation", UnitKind::Angle,
     &ModelFigureValues::rotation},
};
inline constexpr int ModelFigureCount = static_cast<int>(std::size(ModelFigures));

constexpr bool ModelFiguresInOrder() {
    for (int i = 0; i < ModelFigureCount; ++i) {
        if (static_cast<int>(ModelFigures[i].figure) != i) return false;
    }
    return true;
}
static_assert(ModelFiguresInOrder());

constexpr const ModelFigureDescription& DescriptionOf(ModelFigure figure) {
    return ModelFigures[static_cast<int>(figure)];
}

constexpr double ModelFigureValue(const ModelFigureValues& values, ModelFigure figure) {
    return values.*(DescriptionOf(figure).value);
}

// "Coating Thickness Hp (mm)", "Tip Angle to the Web (deg)": the label with
// the run's unit of its kind.
std::string ModelFigureLabel(ModelFigure figure, UnitMode unit);

}  // namespace vantrel
