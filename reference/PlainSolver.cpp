/*
 * Marches the pressure from node N, where it is set to zero, down to node 0 with one
 * Runge-Kutta-Gill step per interval. PlainPass lays out x and H on the way, while
 * PlainStepsOnGrid reads them as they stand. Both hand the gap to the derivative through
 * state.CurrentGap, so two passes cannot share one state at the same time. SolvePressurePlain
 * gives PlainPass to the shooting search.
 */
#include "reference/PlainSolver.h"

#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/LubricationLaw.h"
#include "model/NodeGrid.h"
#include "model/PressurePass.h"
#include "model/RungeKuttaGill.h"

namespace vantrel::reference {

void PlainPass(RunState& state) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    nodes.P[N] = 0;
    auto derivative = [&state](double* f, const double* y, double x) { PressureGradient(state, f, y, x); };
    // Runs down to 0 although the last step starts at node 1: node 0 still needs its x and H.
    for (int i = N; i >= 0; --i) {
        nodes.x[i] = NodePosition(p.L, N, i);
        nodes.H[i] = GapHeight(p.L, p.H0, p.ht, p.theta, nodes.x[i]);
        if (i >= 1) {
            state.CurrentGap = nodes.H[i];
            double y[1] = {nodes.P[i]};
            RungeKuttaGill(1, y, nodes.x[i], PassStep, derivative);
            // The step's state may hold an infinity or NaN; it is stored
            // only once the step is known to be clean.
            CheckFloatFaults(y[0]);
            nodes.P[i - 1] = y[0];
        }
    }
}

void PlainStepsOnGrid(RunState& state) {
    NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    nodes.P[N] = 0;
    auto derivative = [&state](double* f, const double* y, double x) { PressureGradient(state, f, y, x); };
    for (int i = N; i >= 1; --i) {
        state.CurrentGap = nodes.H[i];
        double y[1] = {nodes.P[i]};
        RungeKuttaGill(1, y, nodes.x[i], PassStep, derivative);
        CheckFloatFaults(y[0]);
        nodes.P[i - 1] = y[0];
    }
}

void SolvePressurePlain(RunState& state, int maxBracketingSteps) {
    // The pass ignores the flag and the outlook the search offers, so each one lays out the grid
    // afresh.
    ShootingSearch(state, maxBracketingSteps, nullptr,
                   [](RunState& s, bool /*first*/, const SearchOutlook& /*outlook*/) { PlainPass(s); });
}

}  // namespace vantrel::reference
