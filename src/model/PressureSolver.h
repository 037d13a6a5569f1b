#pragma once
#include "model/CertifiedSearch.h"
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
//
// Most bracketing passes are left undone: their decision is certain from
// the model of a pass (CertifiedSearch). A run that the certified search
// gives up on (a fault, a degenerate input) is searched again from the
// start with every pass done, so faults and leftovers are the plain
// search's.
void SolvePressure(RunState& state, RunContext& context);

namespace detail {

// The same with what tests and benchmarks hold the search to: a bound on
// its bracketing steps, a watcher told of every pass (a run with a watcher
// does every pass), and the certified search's seams.
void SolvePressure(RunState& state, RunContext& context, int maxBracketingSteps, PassWatcher* watcher = nullptr,
                   const SearchSeams& seams = SearchSeams{});

}  // namespace detail

}  // namespace vantrel
