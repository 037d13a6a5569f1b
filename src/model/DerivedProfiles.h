#pragma once
#include "model/RunContext.h"
#include "model/RunState.h"

namespace vantrel {

// From the solved pressure: Pmax and its position, P / Pmax, dP/dx by the
// lubrication law at every node, and the velocity across the gap at eleven
// heights. Throws FloatFaultError at the first floating-point fault.
// When bounds on P and the gaps rule out every fault, the nodes are worked
// straight through; otherwise the fault flags are tested once per block of
// nodes. On a large grid the later nodes go to the context's worker, when
// it has a free one, beside the earlier ones. The fault reported, and what
// the profiles hold then, are those of the plain form (FindMaximumPressure,
// then ProfileNodePlain for every node in order).
void ComputeProfiles(RunState& state, RunContext& context);

// What a caller that reads only the run's figures (Q, Hp, Pmax, xPmax, the
// load) needs of ComputeProfiles: Pmax and xPmax, and the fault
// ComputeProfiles would throw. The node profiles (P / Pmax, dP/dx and the
// velocities) are formed only when their magnitudes do not rule out every
// fault, and then exactly by ComputeProfiles; otherwise they keep what
// they held. A sweep's rows show no profile.
void ComputeProfilesForFigures(RunState& state, RunContext& context);

// Pmax and xPmax; the first of equal maxima wins.
void FindMaximumPressure(RunState& state);

// Node i's ratio, gradient and velocities as the calculation is written,
// every value of a velocity formed for each height, with a test after the
// ratio, the gradient and the velocities. A faulted block of nodes is
// worked again this way.
void ProfileNodePlain(RunState& state, int i);

}  // namespace vantrel
