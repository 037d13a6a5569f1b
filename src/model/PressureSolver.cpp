#include "model/PressureSolver.h"

#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/InputValidation.h"
#include "model/LubricationLaw.h"
#include "model/NodeGrid.h"
#include "model/RungeKuttaGill.h"

namespace vantrel {

void SweepPressure(RunState& state) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    nodes.P[N] = 0;
    auto derivative = [&state](double* f, const double* y, double x) {
        PressureGradient(state, f, y, x);
    };
    for (int i = N; i >= 0; --i) {
        nodes.x[i] = NodePosition(p.L, N, i);
        nodes.H[i] = GapHeight(p.L, p.H0, p.ht, p.theta, nodes.x[i]);
        if (i >= 1) {
            state.CurrentGap = nodes.H[i];
            double y[1] = {nodes.P[i]};
            RungeKuttaGill(1, y, nodes.x[i], SweepStep, derivative);
            // The step's state may hold an infinity or NaN; it is stored
            // only once the step is known to be clean.
            CheckFloatFaults(y[0]);
            nodes.P[i - 1] = y[0];
        }
    }
}

namespace {

// The bracket of the regula falsi: the latest sweep of each sign of P[0].
// The initial values carry the opposite sign, so that the product of the
// two stays positive until both signs have been seen.
struct Bracket {
    double posP = -1.0;
    double posD = 0;
    double negP = 1.0;
    double negD = 0;
    int posFalsiCount = 0;
    int negFalsiCount = 0;

    bool BothSignsSeen() const { return static_cast<long double>(posP) * negP <= 0; }

    // The zero of the line through the two bracket points.
    double FalsePosition() const {
        const double slope = static_cast<double>((static_cast<long double>(negP) - posP) /
                                                 (static_cast<long double>(negD) - posD));
        CheckFloatFaults(slope);
        const double intercept = static_cast<double>(negP - static_cast<long double>(slope) * negD);
        CheckFloatFaults(intercept);
        const double D = static_cast<double>(-static_cast<long double>(intercept) / slope);
        CheckFloatFaults(D);
        return D;
    }
};

}  // namespace

void SolvePressure(RunState& state, int maxBracketingSteps) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;

    const long double quotient = NodeCountQuotient(p.L);
    if (!(quotient >= 1 && quotient <= MaxNodes - 1)) {
        // The arrays have no room for this grid; the input step refuses it
        // before a run gets here.
        throw RunError(InputNotProperMessage);
    }
    nodes.N = static_cast<int>(quotient);
    const int N = nodes.N;

    const double shootingStep = static_cast<double>(
        ((6 * static_cast<long double>(p.mu) * p.U) / (static_cast<long double>(p.H0) * p.H0)) * 0.01L);
    CheckFloatFaults(shootingStep);

    double& D = nodes.dPdx[N];
    D = 0;
    Bracket bracket;
    int bracketingSteps = 0;
    bool searchDone = false;
    while (!searchDone) {
        ApplyFluxRelation(state, D);
        SweepPressure(state);
        const double P0 = nodes.P[0];
        const double P1 = nodes.P[1];
        if (P0 <= 0 && P1 > 0) {
            searchDone = true;
        } else if (P0 > 0) {
            bracket.posP = P0;
            bracket.posD = D;
            if (!bracket.BothSignsSeen()) {
                ++bracketingSteps;
                D = static_cast<double>(static_cast<long double>(D) + shootingStep);
            } else {
                D = bracket.FalsePosition();
                searchDone = ++bracket.posFalsiCount > 10;
            }
        } else if (P0 == 0) {
            searchDone = true;
        } else {
            bracket.negP = P0;
            bracket.negD = D;
            if (!bracket.BothSignsSeen()) {
                ++bracketingSteps;
                D = static_cast<double>(static_cast<long double>(D) - shootingStep);
            } else {
                D = bracket.FalsePosition();
                searchDone = ++bracket.negFalsiCount > 10;
            }
        }
        CheckFloatFaults(D);
        if (bracketingSteps > maxBracketingSteps) {
            throw RunError(SearchDidNotEndMessage);
        }
    }
}

}  // namespace vantrel
