#pragma once
#include "model/PressurePass.h"
#include "model/RunContext.h"
#include "model/RunState.h"
#include "model/ShootingSearch.h"

namespace vantrel {

// Lays out the grid and gaps, and shoots on the exit pressure gradient
// dPdx[N] until P vanishes at both ends of the bead. Writes N, x, H, P,
// dPdx[N], Q, Hp, HpRatio and CurrentGap. Throws FloatFaultError at the
// first floating-point fault and RunError when the search cannot end.
//
// x and H are the same in every pass, so only the first pass lays them
// out, with the blade's trigonometry worked out once; the fault flags are
// tested once per block of nodes. While the search brackets, the passes of
// its next steps, as many as it is likely to need before P[0] changes sign,
// are worked side by side with the current one (InterleavedPasses), on a
// large grid half of them on the context's worker when it has a free one.
// Every stored value, and
// the first fault, are those of the plain form (the passes of
// PassNodePlain over all nodes). A watcher, when given, is told of every
// pass.
void SolvePressure(RunState& state, RunContext& context, int maxBracketingSteps = MaxBracketingSteps,
                   PassWatcher* watcher = nullptr);

}  // namespace vantrel
