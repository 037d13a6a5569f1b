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
    }
    return "";
}

std::optional<DesignRequestProblem> CheckDesignRequest(const DesignRequest& request) {
    // The figures the figure table names as targets; the programs offer no
    // other, an embedding caller might.
    if (!IsDesignTarget(request.target)) {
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
    if (request.loadControlled && !std::isfinite(request.load)) {
        return DesignRequestProblem{DesignArgument::Load, "must be a finite number (N/m)", true};
    }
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
    if (solids && !ColourRangeProblem(ColourInput::Solids, *solids).empty()) {
        return DesignRequestProblem{DesignArgument::Solids,
                                    std::string("must be ") + DescriptionOf(ColourInput::Solids).range, true};
    }
    const auto& density = request.colour.density;
    if (density && (!std::isfinite(*density) || !ColourRangeProblem(ColourInput::Density, *density).empty())) {
        const std::string range = DescriptionOf(ColourInput::Density).range;
        return DesignRequestProblem{DesignArgument::Density, "must be a finite number " + range + " (kg/m3)", true};
    }
    const ColourNeed need = DescriptionOf(request.target).needs;
    if (need != ColourNeed::None && !density) {
        return DesignRequestProblem{DesignArgument::Density,
                                    "must be given for a coat weight as the target: the coat weight is the wet "
                                    "colour's density (kg/m3) times Hp"};
    }
    if (need == ColourNeed::DensityAndSolids && !solids) {
        return DesignRequestProblem{DesignArgument::Solids,
                                    "must be given for the dry coat weight as the target: it is the solids' share "
                                    "of the wet coat weight"};
    }
    return std::nullopt;
}

}  // namespace vantrel
