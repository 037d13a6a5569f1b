#pragma once
// Where a run's solved Hp and Q lie, from the pass model alone, without
// doing a pass (docs/pass-bound.md, "The solved Hp from the model"). A
// design scans hundreds of runs of which only those near its target, or
// near an extreme of the range, must be done: the others need only know on
// which side of the target they fall, and that they solve.
#include <optional>

#include "model/RunState.h"

namespace vantrel {

// Bounds of the run's stored Q, Hp (model units) and Pmax (Pa). Given only
// when the run certainly solves: its search ends in the regula falsi
// without a fault, and the figures' profiles cannot fault either.
struct SolvedFlowBound {
    double HpLow = 0, HpHigh = 0;
    double QLow = 0, QHigh = 0;
    double PmaxLow = 0, PmaxHigh = 0;
};

// For the parameters of `state` as the run's input step read them (it
// writes the node count and lays the gaps out into state's x and H). Any
// doubt (a degenerate input, a decision the model cannot make, a fault
// flag, magnitudes near the ends of the double range) gives nothing: the
// caller then does the run. Leaves the fault flags clear. marginScale is a
// test seam that widens every margin.
std::optional<SolvedFlowBound> BoundSolvedFlow(RunState& state, long double marginScale = 1);

}  // namespace vantrel
