#pragma once
#include <optional>
#include <string>

#include "study/DesignSolver.h"

namespace vantrel {

// The arguments of a design that a front end passes on, each named as the
// front end names it (the command line with "--" before the name).
enum class DesignArgument { Vary, Range, Target, Load, Solids, Density, On };

// "vary", "range", "target", "load", "solids", "density", "on".
const char* DesignArgumentName(DesignArgument argument);

// Why a request makes no design: the argument and what is wrong with it,
// worded to follow the argument's name ("range must be two different
// finite numbers"). A load that is no finite number, and a colour property
// out of its range, is a refused input (the run's own refusal); every other
// problem is a usage error.
struct DesignRequestProblem {
    DesignArgument argument = DesignArgument::Range;
    std::string reason;
    bool inputRefused = false;
};

// The one check of a design request, shared by the command line and the
// Python module, made before any run: finite, different range ends; a
// finite target; a finite load; and under a load neither the gap varied
// (it is found from the load), nor the load as the target, nor a load
// given beside a varied load; the colour's properties in their ranges, and
// those a coat weight as the target is formed from. For a model's figure
// as the target: the model it belongs to chosen, solved on the model
// (not --on grid), no load (the models take none), and a model input
// varied only for a model's target (the grid does not read it).
std::optional<DesignRequestProblem> CheckDesignRequest(const DesignRequest& request);

}  // namespace vantrel
