/*
 * Turns the typed model inputs and the run's conditions into settings in the physics library's
 * units, or into one refusal that says what to blame. ReadModelSettings first checks the
 * combination of inputs without looking at their values, then reads the liquid's texts and builds
 * the liquid to have it checked, then reads and checks a flexible blade. Reader carries the state
 * between these steps: values, display texts and the first refusal. A failed read leaves zero as a
 * filler, so the refusal must be looked at before the values are used.
 */
#include "continuous/ModelSettings.h"

#include <cmath>

#include "physics/CarreauFluid.h"
#include "physics/ModelInputError.h"
#include "physics/NewtonianFluid.h"
#include "physics/PowerLawFluid.h"
#include "quantities/DisplayUnits.h"
#include "quantities/UnitSuffix.h"

namespace vantrel {

namespace {

using physics::ModelInputError;

// A value in the run's unit of its kind to the physics library's.
long double ToPhysicsUnit(UnitKind kind, double value, UnitMode unit) {
    // 200 GPa becomes 2e11 Pa. Kinds without a case pass unchanged, so a new kind whose physics
    // unit differs from the run's needs its own case here.
    switch (kind) {
        case UnitKind::Length: return unit == UnitMode::Millimetre ? value * MillimetreToCentimetre : value;
        case UnitKind::Modulus: return value * 1e9L;           // GPa to Pa
        case UnitKind::BendingStiffness: return value * 1e6L;  // N.m = Pa.m^3 to Pa.cm^3
        default: return value;
    }
}

// The other way, for the text of a default that stands in for one.
double FromPhysicsUnit(UnitKind kind, long double value, UnitMode unit) {
    // 0.05 cm shows as 0.5 in a millimetre run. The fallbacks passed to Value are a holder angle,
    // a set gap and a land length; a fallback modulus or bending stiffness would need its factor
    // undone here.
    if (kind == UnitKind::Length && unit == UnitMode::Millimetre) return static_cast<double>(value * 10);
    return static_cast<double>(value);
}

struct Reader {
    const ModelChoice& choice;
    UnitMode unit;
    NumberStyle style;
    ModelSettings settings;
    std::optional<ModelRefusal> refusal;
    // What a refusal of each input shows: its text as typed, or the text of
    // the default that stood in for it.
    std::array<std::string, ModelInputCount> refused;

    bool Given(ModelInput input) const { return choice.texts[static_cast<int>(input)].has_value(); }

    void Refuse(std::optional<ModelInput> input, std::string text, std::string reason, bool usage) {
        // The first refusal is kept and later ones are dropped, so the order in which inputs are
        // read decides which of several bad ones is reported.
        if (!refusal) refusal = ModelRefusal{input, std::move(text), std::move(reason), usage};
    }

    // The value of an input: its text, its table's default, or `fallback`
    // (in the physics unit) where the table has none.
    std::optional<long double> Value(ModelInput input, std::optional<long double> fallback = std::nullopt) {
        const ModelInputDescription& d = DescriptionOf(input);
        std::string& text = settings.texts[static_cast<int>(input)];
        if (!Given(input)) {
            if (d.defaultText != nullptr) {
                // A default text is parsed like a typed one below, so it needs the run's decimal
                // separator first.
                text = WithSeparator(d.defaultText, style);
            } else if (fallback) {
                // The fallback is already in the physics unit and is returned as it is. Its text
                // serves display and refusals and is not parsed back, so the rounding to double
                // does not reach the solver.
                text = ShortestText(FromPhysicsUnit(d.kind, *fallback, unit), style);
                refused[static_cast<int>(input)] = text;
                return fallback;
            } else {
                // No refusal is recorded here, so the caller must either have demanded the input
                // through UsageProblem or accept a missing value.
                return std::nullopt;
            }
        } else {
            text = *choice.texts[static_cast<int>(input)];
        }
        // Copied before `text` is rewritten as a bare number, so that a later physics refusal can
        // quote the input as it was typed.
        refused[static_cast<int>(input)] = text;
        const SuffixedValue read = ReadSuffixedValue(d.kind, d.option, text, unit, style);
        if (!read.value) {
            Refuse(input, text, read.problem.empty() ? "not a number" : read.problem, false);
            return std::nullopt;
        }
        if (!std::isfinite(*read.value)) {
            Refuse(input, text, "too large for a double", false);
            return std::nullopt;
        }
        // The heading of the model's figures shows the value in the run's unit.
        text = ShortestText(*read.value, style);
        return ToPhysicsUnit(d.kind, *read.value, unit);
    }

    // A physics refusal as the refusal of the input it names.
    void Refuse(const ModelInputError& e, ModelInput setGapInput) {
        std::optional<ModelInput> input = ModelInputOfPhysicsName(e.Input());
        // The physics library knows just a set gap, so a refusal of one derived from an
        // interference is moved to the input that was used.
        if (input == ModelInput::SetGap) input = setGapInput;
        if (input) {
            Refuse(input, refused[static_cast<int>(*input)], e.Reason(), false);
        } else if (e.Input() == "bead width L") {
            // The bead reaches past the holder: the free length is short.
            Refuse(ModelInput::FreeLength, refused[static_cast<int>(ModelInput::FreeLength)],
                   "must be at least the bead width L: the bead would reach past the holder", false);
        } else {
            Refuse(std::nullopt, {}, e.what(), false);
        }
    }
};

// The first input given that the chosen models do not take, a needed one
// missing, or two given that exclude each other.
std::optional<ModelRefusal> UsageProblem(const ModelChoice& choice) {
    const unsigned used = UseOf(choice.fluid) | UseOf(choice.blade);
    auto given = [&](ModelInput input) { return choice.texts[static_cast<int>(input)].has_value(); };
    for (const ModelInputDescription& d : ModelInputs) {
        if (given(d.input) && (d.usedBy & used) == 0) {
            // An input taken by both shear-thinning liquids is reported as the power-law one's,
            // because that bit is tested first.
            const char* model = (d.usedBy & UsedByFlexibleBlade) != 0 ? "the flexible blade"
                                : (d.usedBy & UsedByPowerLaw) != 0  ? "the power-law liquid"
                                                                    : "the Carreau liquid";
            return ModelRefusal{d.input, *choice.texts[static_cast<int>(d.input)],
                                std::string("is an input of ") + model + ", which the run does not add", true};
        }
    }
    auto needed = [&](ModelInput input, const char* why) -> std::optional<ModelRefusal> {
        if (given(input)) return std::nullopt;
        return ModelRefusal{input, {}, std::string("is needed by ") + why, true};
    };
    std::optional<ModelRefusal> missing;
    if (choice.fluid == FluidModel::PowerLaw) {
        if (!missing) missing = needed(ModelInput::Consistency, "the power-law liquid");
        if (!missing) missing = needed(ModelInput::Index, "the power-law liquid");
    }
    if (choice.fluid == FluidModel::Carreau) {
        if (!missing) missing = needed(ModelInput::ZeroShearViscosity, "the Carreau liquid");
        if (!missing) missing = needed(ModelInput::TimeConstant, "the Carreau liquid");
        if (!missing) missing = needed(ModelInput::Index, "the Carreau liquid");
    }
    if (missing) return missing;
    if (choice.blade == BladeModel::Flexible) {
        if (!given(ModelInput::FreeLength)) return needed(ModelInput::FreeLength, "the flexible blade");
        const bool stiffness = given(ModelInput::BladeStiffness);
        const bool modulus = given(ModelInput::Modulus);
        const bool plate = given(ModelInput::PlateThickness);
        // The stiffness comes either directly or from modulus, plate thickness and Poisson's
        // ratio. With the stiffness and a plate thickness given but no modulus, the refusal names
        // the plate thickness.
        if (stiffness && (modulus || plate || given(ModelInput::PoissonsRatio))) {
            const ModelInput other = modulus ? ModelInput::Modulus
                                     : plate ? ModelInput::PlateThickness
                                             : ModelInput::PoissonsRatio;
            return ModelRefusal{other, *choice.texts[static_cast<int>(other)],
                                "gives the blade's stiffness as its bending stiffness does: give one of the two", true};
        }
        if (!stiffness && !modulus && !plate)
            return ModelRefusal{ModelInput::BladeStiffness, {},
                                "is needed by the flexible blade (or its modulus with its plate thickness)", true};
        // Without a stiffness, at least one of modulus and plate thickness is present from here
        // on, so the missing half can be asked for with the given one as the reason.
        if (!stiffness && !modulus) return needed(ModelInput::Modulus, "the blade's plate thickness");
        if (!stiffness && !plate) return needed(ModelInput::PlateThickness, "the blade's modulus");
        if (given(ModelInput::SetGap) && given(ModelInput::Interference))
            return ModelRefusal{ModelInput::Interference, *choice.texts[static_cast<int>(ModelInput::Interference)],
                                "gives the set gap as the set gap itself does: give one of the two", true};
        if (choice.mode == FlexibleBladeMode::Stiff && given(ModelInput::Interference))
            return ModelRefusal{ModelInput::Interference, *choice.texts[static_cast<int>(ModelInput::Interference)],
                                "sets the blade into the web, which only the bent mode does", true};
    }
    return std::nullopt;
}

}  // namespace

std::optional<ModelRefusal> ModelUsageProblem(const ModelChoice& choice) { return UsageProblem(choice); }

// Builds the chosen liquid from the stored values. Construction can throw ModelInputError, which
// ReadModelSettings uses as its check on the liquid.
std::unique_ptr<physics::FlowLaw> ModelSettings::Fluid() const {
    switch (fluid) {
        case FluidModel::PowerLaw: return std::make_unique<physics::PowerLawFluid>(consistency, index);
        case FluidModel::Carreau:
            return std::make_unique<physics::CarreauFluid>(zeroShearViscosity, infiniteShearViscosity, timeConstant,
                                                           index);
        case FluidModel::Newtonian: break;
    }
    return std::make_unique<physics::NewtonianFluid>(viscosity);
}

ModelReading ReadModelSettings(const ModelChoice& choice, const RunParameters& p, UnitMode unit, NumberStyle style) {
    if (std::optional<ModelRefusal> usage = UsageProblem(choice)) return {std::nullopt, std::move(usage)};
    Reader r{choice, unit, style, {}, std::nullopt, {}};
    // An alias of the reader's settings: values stored through it and texts stored by Value end in
    // the same object.
    ModelSettings& s = r.settings;
    s.fluid = choice.fluid;
    s.blade = choice.blade;
    s.viscosity = p.mu;
    s.beadWidth = p.L;
    s.minimumGap = p.H0;
    s.bladeThickness = p.ht;
    s.bladeAngle = p.theta;
    s.webSpeed = p.U;

    if (choice.fluid == FluidModel::PowerLaw) {
        s.consistency = r.Value(ModelInput::Consistency).value_or(0);
        s.index = r.Value(ModelInput::Index).value_or(0);
    } else if (choice.fluid == FluidModel::Carreau) {
        s.zeroShearViscosity = r.Value(ModelInput::ZeroShearViscosity).value_or(0);
        s.infiniteShearViscosity = r.Value(ModelInput::InfiniteShearViscosity).value_or(0);
        s.timeConstant = r.Value(ModelInput::TimeConstant).value_or(0);
        s.index = r.Value(ModelInput::Index).value_or(0);
    }
    // Must come before the liquid is built, since a failed read has left a zero in its place.
    if (r.refusal) return {std::nullopt, r.refusal};
    // The liquid is built and dropped for the sake of the checks made on the way; SolveModels
    // builds its own.
    try {
        (void)s.Fluid();
    } catch (const ModelInputError& e) {
        r.Refuse(e, ModelInput::SetGap);
        return {std::nullopt, r.refusal};
    }

    if (choice.blade == BladeModel::Flexible) {
        physics::FlexibleBladeSetting& b = s.flexible;
        b.mode = choice.mode == FlexibleBladeMode::Bent ? physics::BladeMode::Bent : physics::BladeMode::Stiff;
        b.beadWidth = p.L;
        b.freeLength = r.Value(ModelInput::FreeLength).value_or(0);
        b.holderAngle = r.Value(ModelInput::HolderAngle, static_cast<long double>(p.theta)).value_or(0);
        b.bevelAngle = r.Value(ModelInput::BevelAngle).value_or(0);
        const bool interference = choice.texts[static_cast<int>(ModelInput::Interference)].has_value();
        if (interference) {
            // An interference is a set gap below zero: 0.2 mm is read as 0.02 cm and stored as
            // -0.02. SetGap itself is not read in this branch and has no text to quote, which is
            // why refusals are redirected to Interference further down.
            b.setGap = -r.Value(ModelInput::Interference).value_or(0);
        } else {
            b.setGap = r.Value(ModelInput::SetGap, static_cast<long double>(p.H0)).value_or(0);
        }
        // The holder angle has to be read first, since the default land length depends on it: a
        // thickness of 0.1 cm at 30 degrees gives 0.1 / 0.5 = 0.2 cm.
        const long double holder = physics::Radians(b.holderAngle);
        // The rigid blade's land: the tip's thickness across the holder angle.
        b.landLength = r.Value(ModelInput::LandLength, p.ht / std::sin(holder)).value_or(0);
        const bool byStiffness = choice.texts[static_cast<int>(ModelInput::BladeStiffness)].has_value();
        std::optional<long double> modulus, plate, poisson;
        if (byStiffness) {
            b.plateStiffness = r.Value(ModelInput::BladeStiffness).value_or(0);
        } else {
            modulus = r.Value(ModelInput::Modulus);
            plate = r.Value(ModelInput::PlateThickness);
            poisson = r.Value(ModelInput::PoissonsRatio);
        }
        // Also guards the dereferences below: UsageProblem has made sure that modulus and plate
        // thickness were given, so they are empty here only after a refusal. Poisson's ratio is
        // not demanded there and relies on a default text in the input table.
        if (r.refusal) return {std::nullopt, r.refusal};
        try {
            if (!byStiffness) b.plateStiffness = physics::Cantilever::PlateStiffness(*modulus, *plate, *poisson);
            physics::CheckFlexibleBladeSetting(b);
        } catch (const ModelInputError& e) {
            r.Refuse(e, interference ? ModelInput::Interference : ModelInput::SetGap);
            return {std::nullopt, r.refusal};
        }
    }
    return {std::move(r.settings), std::nullopt};
}

}  // namespace vantrel
