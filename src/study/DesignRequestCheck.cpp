/*
 * Decides whether a design request can be solved at all, and words the first thing wrong with it.
 * Problems that involve a model's figure or input are looked for first, then those that apply to
 * every design. Each check returns at once, so their order decides which reason a request with
 * several faults gets, and later checks can count on the earlier ones having passed. Nothing is
 * run or changed here.
 */
#include "study/DesignRequestCheck.h"

#include <cmath>

namespace vantrel {

const char* DesignArgumentName(DesignArgument argument) {
    switch (argument) {
        case DesignArgument::Vary: return "vary";
        case DesignArgument::Range: return "range";
        case DesignArgument::Target: return "target";
        case DesignArgument::Load: return "load";
        case DesignArgument::Solids: return "solids";
        case DesignArgument::Density: return "density";
        case DesignArgument::On: return "on";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, which
    // lets a compiler warn when a new argument is left out.
    return "";
}

namespace {

// "blade-hp, blade-pmax, ..., fluid-coat-weight": the models' targets.
std::string ModelTargetNames() {
    // The list is empty only before the first name, so the separator goes between names and never
    // at the front.
    std::string names;
    for (const ModelQuantity& q : AllModelQuantities()) names += (names.empty() ? "" : ", ") + OptionNameOf(q);
    return names;
}

// A rigid choice adds nothing: the blade counts as added only when flexible, the fluid whenever it
// is anything but Newtonian. Every block other than Blade is judged by the fluid.
bool ModelAdds(const ModelChoice& models, ModelBlock block) {
    return block == ModelBlock::Blade ? models.blade == BladeModel::Flexible : models.fluid != FluidModel::Newtonian;
}

// What the colour must give for a model's coat weight: as the grid's own.
ColourNeed NeedOf(ModelQuantityForm form) {
    switch (form) {
        case ModelQuantityForm::Figure: break;
        case ModelQuantityForm::WetCoatWeight: return ColourNeed::Density;
        case ModelQuantityForm::DryCoatWeight: return ColourNeed::DensityAndSolids;
    }
    return ColourNeed::None;
}

// The problems of a design that names a model's figure or input, before
// the checks every design shares.
std::optional<DesignRequestProblem> ModelDesignProblem(const DesignRequest& request) {
    // Without a model's figure as the target, the request may neither vary a model's input nor add
    // a model. One that does both is told about the varied input, as that test comes first.
    // Returning nothing hands the request on to the shared checks.
    if (!request.modelTarget) {
        if (request.modelVary) {
            // Adding 2 skips the first two characters of the option, the dashes, so that the
            // reason shows the bare name.
            return DesignRequestProblem{DesignArgument::Vary,
                                        std::string("cannot be ") + (DescriptionOf(*request.modelVary).option + 2) +
                                            " for a grid's figure: the grid does not read it; the target must be "
                                            "one of the model's (" + ModelTargetNames() + ")"};
        }
        if (request.models.AddsAModel()) {
            return DesignRequestProblem{DesignArgument::Target,
                                        "must be one of the model's figures (" + ModelTargetNames() +
                                            ") when the design adds a model"};
        }
        return std::nullopt;
    }
    const ModelQuantity& q = *request.modelTarget;
    const std::string name = OptionNameOf(q);
    // A figure exists only when its own block is added: a blade figure is refused beside a
    // Newtonian or shear-thinning fluid alike unless the blade is flexible.
    if (!ModelAdds(request.models, q.block)) {
        return DesignRequestProblem{DesignArgument::Target,
                                    name + " is a figure of the " +
                                        (q.block == ModelBlock::Blade ? std::string("flexible blade (--blade flexible)")
                                                                      : std::string("shear-thinning liquid (--fluid "
                                                                                    "power-law or carreau)")) +
                                        ", which the design does not add"};
    }
    if (request.on == SolveOn::Grid) {
        return DesignRequestProblem{DesignArgument::On,
                                    "grid cannot solve " + name + ": a model's figure is met on the model itself"};
    }
    // The plain varied input counts here only when no model input is varied. If a load is given
    // and also varied, the given load is the one reported.
    if (request.loadControlled || (!request.modelVary && request.vary == DesignInput::Load)) {
        return DesignRequestProblem{request.loadControlled ? DesignArgument::Load : DesignArgument::Vary,
                                    std::string(request.loadControlled ? "cannot be given" : "cannot be load") +
                                        " for a model's figure as the target: the models take no load"};
    }
    const ColourNeed need = NeedOf(q.form);
    // Dry coat weight needs both properties. With neither given the density is reported, and the
    // solids only once the density is there.
    if (need != ColourNeed::None && !request.colour.density) {
        return DesignRequestProblem{DesignArgument::Density,
                                    "must be given for a coat weight as the target: the coat weight is the wet "
                                    "colour's density (kg/m3) times Hp"};
    }
    if (need == ColourNeed::DensityAndSolids && !request.colour.solids) {
        return DesignRequestProblem{DesignArgument::Solids,
                                    "must be given for the dry coat weight as the target: it is the solids' share "
                                    "of the wet coat weight"};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DesignRequestProblem> CheckDesignRequest(const DesignRequest& request) {
    // Must come before the shared checks: they look at the plain target only when no model's
    // figure is named.
    if (auto problem = ModelDesignProblem(request)) return problem;
    // The figures the figure table names as targets; the programs offer no
    // other, an embedding caller might.
    if (!request.modelTarget && !IsDesignTarget(request.target)) {
        return DesignRequestProblem{DesignArgument::Target, "must be one of " + OptionNameList(IsDesignTarget)};
    }
    // A NaN end compares unequal to everything and an infinite one has no
    // steps: either would scan points that are no values of the input.
    if (!std::isfinite(request.from) || !std::isfinite(request.to) || request.from == request.to) {
        return DesignRequestProblem{DesignArgument::Range, "must be two different finite numbers"};
    }
    // Every run is "within tolerance" of an infinite target.
    if (!std::isfinite(request.targetValue)) {
        return DesignRequestProblem{DesignArgument::Target, "must have a finite value"};
    }
    // The load is looked at only when the request is load-controlled. The closing true sets
    // inputRefused, which marks a refused input instead of a usage error.
    if (request.loadControlled && !std::isfinite(request.load)) {
        return DesignRequestProblem{DesignArgument::Load, "must be a finite number (N/m)", true};
    }
    // A design is under a load in two ways: one fixed load for all points, or the load itself as
    // the varied input. The two checks that follow hold for both; the third refuses the two
    // together.
    const bool underLoad = request.loadControlled || request.vary == DesignInput::Load;
    if (underLoad && request.vary == DesignInput::MinimumGap) {
        return DesignRequestProblem{DesignArgument::Vary,
                                    "cannot be the gap under a load: the gap is found from the load"};
    }
    if (underLoad && request.target == Figure::Load) {
        return DesignRequestProblem{DesignArgument::Target,
                                    "cannot be the load under a load: the load is an input, not a target"};
    }
    if (request.loadControlled && request.vary == DesignInput::Load) {
        return DesignRequestProblem{DesignArgument::Load,
                                    "cannot be given when the load is varied: its values come from the range"};
    }
    // The front ends refuse these as they read them; a caller that fills
    // the request itself meets the same reasons here.
    const auto& solids = request.colour.solids;
    // A property that is given must be in range even when the target makes no use of it: a bad
    // solids value is refused for a target of Hp as well.
    if (solids && !ColourRangeProblem(ColourInput::Solids, *solids).empty()) {
        return DesignRequestProblem{DesignArgument::Solids,
                                    std::string("must be ") + DescriptionOf(ColourInput::Solids).range, true};
    }
    const auto& density = request.colour.density;
    // Finiteness is tested apart from the range, and both failures share one reason.
    if (density && (!std::isfinite(*density) || !ColourRangeProblem(ColourInput::Density, *density).empty())) {
        const std::string range = DescriptionOf(ColourInput::Density).range;
        return DesignRequestProblem{DesignArgument::Density, "must be a finite number " + range + " (kg/m3)", true};
    }
    // A model's figure had its needs checked in ModelDesignProblem. Taking none here keeps the
    // plain target, which such a request does not use, from asking for a density or solids.
    const ColourNeed need = request.modelTarget ? ColourNeed::None : DescriptionOf(request.target).needs;
    if (need != ColourNeed::None && !density) {
        return DesignRequestProblem{DesignArgument::Density,
                                    "must be given for a coat weight as the target: the coat weight is the wet "
                                    "colour's density (kg/m3) times Hp"};
    }
    // Reached with the density known to be present if it is needed, so a dry coat weight with a
    // density but no solids is refused here.
    if (need == ColourNeed::DensityAndSolids && !solids) {
        return DesignRequestProblem{DesignArgument::Solids,
                                    "must be given for the dry coat weight as the target: it is the solids' share "
                                    "of the wet coat weight"};
    }
    return std::nullopt;
}

}  // namespace vantrel
