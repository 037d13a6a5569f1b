#pragma once
// Several passes over one laid-out grid, each with its own Hp, done
// together in one thread. A pass is a chain of dependent extended-precision
// operations, each rounded to a double through memory before the next can
// start, so one pass leaves most of the floating-point unit idle; with the
// steps of several passes side by side the processor works the chains at
// once. Each pass still makes exactly its own operations, in its own
// order, with its own roundings: interleaving changes when an operation is
// made, never which.
#include <span>

#include "model/FloatFault.h"
#include "model/RunState.h"

namespace vantrel {

// The most passes worked side by side.
inline constexpr int MaxInterleavedPasses = 6;

// One pass of a group: its Hp in, its profile and its first fault out.
struct PassLane {
    double Hp = 0;
    // P[0..N], written as the plain pass writes its own: P[N] = 0, then
    // P[N - 1] down to P[0]. A pass that faults stops there, as the plain
    // one does: P[faultNode - 1] and below keep what they held.
    double* P = nullptr;
    FloatFault fault = FloatFault::None;
    int faultNode = -1;  // the node whose step faulted
};

// Works the passes of `lanes` (at most MaxInterleavedPasses) over x and H
// of nodes 0..N, as laid out by a run's first pass, for the parameters p.
// The fault flags are tested once per block of nodes; a block that raised
// one is worked again pass by pass, with a test after every step, so that
// each pass gets its own first fault and the others go on. Expects the
// flags clear, and leaves them so.
void InterleavedPasses(const RunParameters& p, const NodeProfiles& nodes, std::span<PassLane> lanes);

}  // namespace vantrel
