#pragma once
// A pass: one integration of the pressure from the blade exit (node N,
// P = 0) upstream to node 0, with the Runge-Kutta-Gill step of the
// lubrication law. Every form of a pass (the search's, the one done ahead
// on a worker, the plain one kept to test against) steps with PassStepFrom,
// or with PassStepsFrom when several passes go side by side.
#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/LubricationLaw.h"
#include "model/RunState.h"
#include "model/RungeKuttaGill.h"

namespace vantrel {

// The step of a pass: upstream, 10 micrometres, as the double nearest to
// -0.001 (the node positions use NodeSpacing at working precision).
inline constexpr double PassStep = -0.001;

// P at node i - 1 from P at node i, at the gap H and position x of node i,
// for the given Hp. The law depends on neither x nor P, so it is evaluated
// once for the four stages, as the derivative routine would evaluate it,
// and inline: the pass's chain of steps, each waiting for the last, then
// makes no trip through memory beyond the roundings the step itself makes.
// x only places the stages' abscissae, which the law does not read.
[[gnu::always_inline]] inline double PassStepFrom(const RunParameters& p, double Hp, double H, double /*x*/,
                                                  double P) {
    return RungeKuttaGillConstantStep(P, PassStep, LubricationGradient(p.mu, p.U, Hp, H));
}

// K steps at the same node, each as PassStepFrom(p, Hp[k], H, x, P[k])
// makes it: the same operations of each, in the same order, with the same
// roundings, taken a stage at a time across the K, so that the stages'
// constants are loaded once for all of them and the K chains overlap.
template <int K>
[[gnu::always_inline]] inline void PassStepsFrom(const RunParameters& p, const double (&Hp)[K], double H,
                                                 double (&P)[K]) {
    const long double h = PassStep;
    double k[K];
#pragma GCC unroll 8
    for (int j = 0; j < K; ++j) k[j] = static_cast<double>(h * LubricationGradient(p.mu, p.U, Hp[j], H));
    RungeKuttaGillConstantSteps<K>(k, P);
}

// The step from node i with the run's Hp, leaving the gap it used in
// CurrentGap, as the derivative routine's caller does.
[[gnu::always_inline]] inline double PassStepFromNode(RunState& state, int i, double P) {
    const NodeProfiles& nodes = state.Nodes;
    state.CurrentGap = nodes.H[i];
    return PassStepFrom(state.Parameters, state.Results.Hp, state.CurrentGap, nodes.x[i], P);
}

// Node i of a pass in its plain form, with a test after every stored
// value: lays out x[i] and H[i] when `layout` is given (the first pass of a
// run), then, for i >= 1, steps to P[i - 1]. A faulted block of a pass is
// worked again this way.
void PassNodePlain(RunState& state, const BladeGap* layout, int i);

}  // namespace vantrel
