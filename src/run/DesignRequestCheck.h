#pragma once
#include <optional>
#include <string>

#include "run/DesignSolver.h"

namespace vantrel {

// The arguments of a design that a front end passes on, each named as the
// front end names it (the command line with "--" before the name).
enum class DesignArgument { Vary, Range, Target, Load };

// "vary", "range", "target", "load".
const char* DesignArgumentName(DesignArgument argument);

// Why a request makes no design: the argument and what is wrong with it,
// worded to follow the argument's name ("range must be two different
// finite numbers"). A load that is no finite number is a refused input
// (the run's own refusal); every other problem is a usage error.
struct DesignRequestProblem {
    DesignArgument argument = DesignArgument::Range;
    std::string reason;
    bool inputRefused = false;
};

// The one check of a design request, shared by the command line and the
// Python module, made before any run: finite, different range ends; a
// finite target; a finite load; and under a load neither the gap varied
// (it is found from the load), nor the load as the target, nor a load
// given beside a varied load.
std::optional<DesignRequestProblem> CheckDesignRequest(const DesignRequest& request);

}  // namespace vantrel
