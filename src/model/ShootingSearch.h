#pragma once
// The search on the exit pressure gradient, shared by the program's solver
// and the plain form it is held to: both make the same decisions from the
// same passes, and differ only in how a pass is done.
#include <cstring>

#include "model/FloatFault.h"
#include "model/InputValidation.h"
#include "model/LubricationLaw.h"
#include "model/NodeGrid.h"
#include "model/RunError.h"
#include "model/RunState.h"

namespace vantrel {

// The bracketing phase moves the exit gradient by one ShootingStep per
// pass, 0.005 of HpRatio. A solution has HpRatio between 0.5 and 1, so a
// valid input needs about a hundred steps, at most 150 when the step is a
// subnormal number rounded far from its value. A search whose steps leave
// Hp unchanged (a flux at the bottom of the double range) does no pass for
// them, and may still end by itself after some ten thousand such steps:
// a subnormal speed keeps the flow rate at 0 that long before its fault
// shows. The bound stands far above both, so that only a search that truly
// cannot end meets it, and its steps without a pass keep such a run short.
inline constexpr int MaxBracketingSteps = 1000000;

inline constexpr const char* SearchDidNotEndMessage = "Pressure solution does not converge!";

namespace shooting {

// The bracket of the regula falsi: the latest pass of each sign of P[0].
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

// The bracketing phase's next trial gradient, one shooting step up or down.
inline double NextBracketingGradient(double D, double shootingStep, bool up) {
    return up ? static_cast<double>(static_cast<long double>(D) + shootingStep)
              : static_cast<double>(static_cast<long double>(D) - shootingStep);
}

inline double ShootingStepOf(const RunParameters& p) {
    return static_cast<double>(((6 * static_cast<long double>(p.mu) * p.U) /
                                (static_cast<long double>(p.H0) * p.H0)) *
                               0.01L);
}

}  // namespace shooting

// Told of each pass of the search once it has its P[0], before the search
// decides on it: dPdx[N] then holds the trial gradient that the pass used.
// Lets a test follow the course the search takes; a run watches nothing.
class PassWatcher {
public:
    virtual void PassDone(const RunState& state) = 0;

protected:
    ~PassWatcher() = default;
};

// Where the search goes after the pass about to be done if that pass
// keeps the sign of P[0]: while it brackets, one shooting step further.
struct SearchOutlook {
    double D = 0;
    double shootingStep = 0;
    int direction = 0;  // +1 or -1 while bracketing, else 0
};

// The shooting search. `pass(state, first, outlook)` does one pass with the
// Hp of the iteration; `first` is true for the run's first pass, which
// lays out x and H.
template <class Pass>
void ShootingSearch(RunState& state, int maxBracketingSteps, PassWatcher* watcher, Pass&& pass) {
    using namespace shooting;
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

    const double shootingStep = ShootingStepOf(p);
    CheckFloatFaults(shootingStep);

    double& D = nodes.dPdx[N];
    D = 0;
    Bracket bracket;
    int bracketingSteps = 0;
    int direction = 0;
    bool searchDone = false;
    bool first = true;
    double passedHp = 0;
    while (!searchDone) {
        ApplyFluxRelation(state, D);
        // A pass reads nothing that changes between passes but Hp, so with
        // the Hp of the last pass it would give the same profile again.
        // Skipping it keeps a search whose steps no longer move Hp (a flux
        // below the double range) from passing thousands of times before
        // its bound ends it.
        if (first || std::memcmp(&state.Results.Hp, &passedHp, sizeof passedHp) != 0) {
            pass(state, first, SearchOutlook{D, shootingStep, direction});
            passedHp = state.Results.Hp;
        }
        first = false;
        if (watcher != nullptr) watcher->PassDone(state);
        const double P0 = nodes.P[0];
        const double P1 = nodes.P[1];
        if (P0 <= 0 && P1 > 0) {
            searchDone = true;
        } else if (P0 > 0) {
            bracket.posP = P0;
            bracket.posD = D;
            if (!bracket.BothSignsSeen()) {
                ++bracketingSteps;
                direction = 1;
                D = NextBracketingGradient(D, shootingStep, true);
            } else {
                direction = 0;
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
                direction = -1;
                D = NextBracketingGradient(D, shootingStep, false);
            } else {
                direction = 0;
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
