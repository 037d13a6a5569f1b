#pragma once
#include "study/DesignSolver.h"

namespace vantrel {

// The design the request asks for: on the model's continuous solution
// (SolveContinuousDesign, the default) or on the grid (SolveDesign, every
// trial a run of the 10 micrometre grid), whose solutions then carry the
// continuous figures of their texts too.
DesignOutcome SolveDesignOn(const DesignRequest& request);

}  // namespace vantrel
