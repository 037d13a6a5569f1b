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

namespace detail {

// The bound for a run whose search gives up after maxBracketingSteps
// bracketing steps (a run's own is MaxBracketingSteps): lets a test hold
// the bound at that limit to the run that meets it.
std::optional<SolvedFlowBound> BoundSolvedFlow(RunState& state, long double marginScale, int maxBracketingSteps);

// What every chord of the regula falsi goes through: passes whose P[0] is
// nonzero with |P[0]| in [smallestP0, largestP0], at trial gradients D of
// one sign with |D| in [nearerD, fartherD], the first chord's ends at
// those two. Whether each chord's slope, intercept and false position are
// then finite, normal doubles, so that forming them cannot fault and each
// rounds relatively (docs/pass-bound.md, "The regula falsi").
struct FalsiChords {
    long double smallestP0 = 0;
    long double largestP0 = 0;
    long double nearerD = 0;
    long double fartherD = 0;
};
bool FalsiStaysNormal(const FalsiChords& chords);

// The least |P[0]| other than 0 of any pass with Hp in [a, b] (0 < a <=
// b) on gaps whose node 1 has gap H1, or 0 when H1 / 2 lies in [a, b]
// (the last step's k can then be near 0, and nothing keeps P[0] from the
// bottom of the double range).
long double SmallestNonzeroP0(const RunParameters& p, double H1, double a, double b);

}  // namespace detail

}  // namespace vantrel
