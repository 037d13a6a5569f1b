#pragma once
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "quantities/UnitKind.h"

namespace vantrel {

// The continuous models beside the grid that a run may add: a
// shear-thinning liquid on the rigid blade, and the flexible blade.
enum class FluidModel { Newtonian, PowerLaw, Carreau };
enum class BladeModel { Rigid, Flexible };
enum class FlexibleBladeMode { Stiff, Bent };

// Which model an input belongs to, as a set.
enum ModelUse : unsigned { UsedByPowerLaw = 1, UsedByCarreau = 2, UsedByFlexibleBlade = 4 };

// The inputs of those models. Every list of them (the command line's
// options and help, the Python keywords, the refusals' names) is read from
// the table below.
enum class ModelInput {
    Consistency, Index, ZeroShearViscosity, InfiniteShearViscosity, TimeConstant,
    FreeLength, BladeStiffness, Modulus, PlateThickness, PoissonsRatio, HolderAngle, SetGap, Interference,
    BevelAngle, LandLength,
};

struct ModelInputDescription {
    ModelInput input;
    const char* option;         // "--consistency"
    const char* pythonKeyword;  // "consistency": the field of the Python model's dataclass
    const char* symbol;         // "m", "mu0": as the heading of a model's figures writes it
    UnitKind kind;              // a text without a unit is in the run's unit of this kind
    unsigned usedBy;            // ModelUse
    // The text taken when none is given ("." as decimal separator), or
    // nullptr: then `defaultHelp` says what stands in (the run's own input,
    // or nothing: the model needs it).
    const char* defaultText;
    const char* help;
    // The names the physics library's refusals (ModelInputError::Input)
    // give this input, or nullptr.
    const char* physicsName;
    const char* otherPhysicsName;
};

inline constexpr ModelInputDescription ModelInputs[] = {
    {ModelInput::Consistency, "--consistency", "consistency", "m", UnitKind::Consistency, UsedByPowerLaw, nullptr,
     "Power-law consistency m in Pa.s^n (or 500mPa.s^n): above 0 (needed by --fluid power-law)", "consistency m",
     nullptr},
    {ModelInput::Index, "--index", "index", "n", UnitKind::Ratio, UsedByPowerLaw | UsedByCarreau, nullptr,
     "Flow index n of the shear-thinning liquid: 0.1 to 3 for a power law, 0.1 to 1 for Carreau (needed by both)",
     "power-law index n", "Carreau index n"},
    {ModelInput::ZeroShearViscosity, "--zero-shear-viscosity", "zero_shear_viscosity", "mu0", UnitKind::Viscosity,
     UsedByCarreau, nullptr, "Carreau viscosity at rest mu0 in Pa.s (or 50mPa.s, 50cP): above 0 (needed by --fluid carreau)",
     "zero-shear viscosity mu0", nullptr},
    {ModelInput::InfiniteShearViscosity, "--infinite-shear-viscosity", "infinite_shear_viscosity", "mu_inf",
     UnitKind::Viscosity, UsedByCarreau, "0", "Carreau viscosity at very high shear mu_inf in Pa.s: 0 up to mu0",
     "infinite-shear viscosity mu_inf", nullptr},
    {ModelInput::TimeConstant, "--time-constant", "time_constant", "lambda", UnitKind::Time, UsedByCarreau, nullptr,
     "Carreau time constant lambda in s (or 10ms): above 0; thinning starts at the shear rate 1/lambda (needed by "
     "--fluid carreau)",
     "time constant lambda", nullptr},
    {ModelInput::FreeLength, "--free-length", "free_length", "l", UnitKind::Length, UsedByFlexibleBlade, nullptr,
     "Free length l of the flexible blade from its holder to the tip, in mm or cm (or 15mm): above 0 and at least "
     "the bead width (needed by --blade flexible)",
     "free length", nullptr},
    {ModelInput::BladeStiffness, "--blade-stiffness", "stiffness", "D", UnitKind::BendingStiffness,
     UsedByFlexibleBlade, nullptr,
     "Plate bending stiffness D = E t^3 / (12 (1 - nu^2)) of the blade per unit width in N.m: above 0 (or give "
     "--modulus and --blade-plate-thickness)",
     "blade stiffness", nullptr},
    {ModelInput::Modulus, "--modulus", "modulus", "E", UnitKind::Modulus, UsedByFlexibleBlade, nullptr,
     "Young's modulus E of the blade in GPa (or 70000MPa): above 0 (with --blade-plate-thickness, in place of "
     "--blade-stiffness)",
     "Young's modulus E", nullptr},
    {ModelInput::PlateThickness, "--blade-plate-thickness", "plate_thickness", "t", UnitKind::Length,
     UsedByFlexibleBlade, nullptr,
     "Thickness t of the blade's steel plate in mm or cm (or 381um): above 0 (with --modulus)", "blade thickness t",
     nullptr},
    {ModelInput::PoissonsRatio, "--poissons-ratio", "poissons_ratio", "nu", UnitKind::Ratio, UsedByFlexibleBlade,
     "0.3", "Poisson's ratio nu of the blade (with --modulus): at least 0 and below 0.5", "Poisson's ratio nu",
     nullptr},
    {ModelInput::HolderAngle, "--holder-angle", "holder_angle", "theta_h", UnitKind::Angle, UsedByFlexibleBlade,
     nullptr, "Angle of the unloaded blade to the web in degrees, above 0 and below 90 (default: the blade angle "
     "--angle)",
     "holder angle", nullptr},
    {ModelInput::SetGap, "--set-gap", "set_gap", "Hs", UnitKind::Length, UsedByFlexibleBlade, nullptr,
     "Gap of the unloaded blade in mm or cm (or 20um); stiff mode: its land's, above 0; bent mode: its bevel's "
     "exit edge's, negative where it is set into the web (default: the minimum gap --gap)",
     "set gap", nullptr},
    {ModelInput::Interference, "--interference", "interference", "i", UnitKind::Length, UsedByFlexibleBlade, nullptr,
     "How far the unloaded blade is set into the web, in mm or cm (or 20um): the set gap's negative, for the bent "
     "mode (not with --set-gap)",
     nullptr, nullptr},
    {ModelInput::BevelAngle, "--bevel-angle", "bevel_angle", "beta", UnitKind::Angle, UsedByFlexibleBlade, "0",
     "Bent mode: degrees by which the unloaded bevel closes toward the exit, 0 to 45", "bevel angle", nullptr},
    {ModelInput::LandLength, "--land-length", "land_length", "c", UnitKind::Length, UsedByFlexibleBlade, nullptr,
     "Length of the blade's bevel (its land) along the web in mm or cm: 0 or more (default: the blade thickness "
     "--thickness over the sine of the holder angle, as the rigid blade's)",
     "land length", nullptr},
};
inline constexpr int ModelInputCount = static_cast<int>(std::size(ModelInputs));

// The table is indexed by the input.
constexpr bool ModelInputsInOrder() {
    for (int i = 0; i < ModelInputCount; ++i) {
        if (static_cast<int>(ModelInputs[i].input) != i) return false;
    }
    return true;
}
static_assert(ModelInputsInOrder());

constexpr const ModelInputDescription& DescriptionOf(ModelInput input) {
    return ModelInputs[static_cast<int>(input)];
}

// The names of the models' choices, as the command line and Python take
// them: "newtonian", "power-law", "carreau"; "rigid", "flexible";
// "stiff", "bent".
inline constexpr std::array<const char*, 3> FluidModelNames = {"newtonian", "power-law", "carreau"};
inline constexpr std::array<const char*, 2> BladeModelNames = {"rigid", "flexible"};
inline constexpr std::array<const char*, 2> BladeModeNames = {"stiff", "bent"};

constexpr unsigned UseOf(FluidModel fluid) {
    return fluid == FluidModel::PowerLaw ? UsedByPowerLaw : fluid == FluidModel::Carreau ? UsedByCarreau : 0u;
}
constexpr unsigned UseOf(BladeModel blade) { return blade == BladeModel::Flexible ? UsedByFlexibleBlade : 0u; }

// The input whose physics name a refusal gives, if one of the table's.
std::optional<ModelInput> ModelInputOfPhysicsName(std::string_view name);

// The texts a run has for the models' inputs, indexed by ModelInput; none
// where nothing was given.
using ModelInputTexts = std::array<std::optional<std::string>, ModelInputCount>;

// The models a run adds, with their inputs' texts as typed.
struct ModelChoice {
    FluidModel fluid = FluidModel::Newtonian;
    BladeModel blade = BladeModel::Rigid;
    FlexibleBladeMode mode = FlexibleBladeMode::Stiff;
    ModelInputTexts texts;

    bool AddsAModel() const { return fluid != FluidModel::Newtonian || blade != BladeModel::Rigid; }
};

}  // namespace vantrel
