#pragma once
// The search on the exit pressure gradient, shared by the program's solver
// and the plain form it is held to: both make the same decisions from the
// same passes, and differ only in how a pass is done.
#include <cfenv>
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


// The decisions on a pass's P[0] and P[1], in the order they are tested.
enum class Decision {
    EndsInFirstInterval,  // P[0] <= 0 < P[1]: the search ends
    Positive,             // P[0] > 0
    Zero,                 // P[0] == 0: the search ends
    Negative,             // P[0] < 0
};

inline Decision Classify(double P0, double P1) {
    if (P0 <= 0 && P1 > 0) return Decision::EndsInFirstInterval;
    if (P0 > 0) return Decision::Positive;
    if (P0 == 0) return Decision::Zero;
    return Decision::Negative;
}

// Where the search stands between passes: its bracket, the bracketing
// steps made, the direction of the latest one, and whether it is done.
// Every form of the search decides through Decide, so that all take the
// same course from the same P[0] and P[1].
struct Course {
    Bracket bracket;
    int bracketingSteps = 0;
    int direction = 0;  // +1 or -1 after a bracketing step, else 0
    bool done = false;

    // Decides on the pass of trial gradient D and moves D to the next
    // trial; throws the fault of forming it.
    Decision Decide(double P0, double P1, double& D, double shootingStep) {
        const Decision decision = Classify(P0, P1);
        switch (decision) {
            case Decision::EndsInFirstInterval:
            case Decision::Zero: done = true; break;
            case Decision::Positive:
                bracket.posP = P0;
                bracket.posD = D;
                if (!bracket.BothSignsSeen()) {
                    ++bracketingSteps;
                    direction = 1;
                    D = NextBracketingGradient(D, shootingStep, true);
                } else {
                    direction = 0;
                    D = bracket.FalsePosition();
                    done = ++bracket.posFalsiCount > 10;
                }
                break;
            case Decision::Negative:
                bracket.negP = P0;
                bracket.negD = D;
                if (!bracket.BothSignsSeen()) {
                    ++bracketingSteps;
                    direction = -1;
                    D = NextBracketingGradient(D, shootingStep, false);
                } else {
                    direction = 0;
                    D = bracket.FalsePosition();
                    done = ++bracket.negFalsiCount > 10;
                }
                break;
        }
        CheckFloatFaults(D);
        return decision;
    }
};

// The Hp of the bracketing step after one with gradient D, formed as the
// search will form it (D is moved to that step's gradient); false, with
// the flags left clear, when forming it faults: the search meets that
// fault in its turn. Expects the flags clear.
inline bool HpOfNextStep(const RunParameters& p, double shootingStep, bool up, double& D, double& Hp) {
    D = NextBracketingGradient(D, shootingStep, up);
    Hp = ProductThickness(p, FlowRate(p, D));
    Settle(D);
    Settle(Hp);
    asm volatile("" : : : "memory");
    if (RaisedFaultFlags() != 0) {
        std::feclearexcept(FaultFlags);
        return false;
    }
    return true;
}

// The start of every search: the node count (refused when the arrays have
// no room for it) and the shooting step, with their faults.
inline double StartSearch(RunState& state) {
    const long double quotient = NodeCountQuotient(state.Parameters.L);
    if (!(quotient >= 1 && quotient <= MaxNodes - 1)) {
        // The arrays have no room for this grid; the input step refuses it
        // before a run gets here.
        throw RunError(InputNotProperMessage);
    }
    state.Nodes.N = static_cast<int>(quotient);
    const double shootingStep = ShootingStepOf(state.Parameters);
    CheckFloatFaults(shootingStep);
    return shootingStep;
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
    NodeProfiles& nodes = state.Nodes;
    const double shootingStep = StartSearch(state);

    double& D = nodes.dPdx[nodes.N];
    D = 0;
    Course course;
    bool first = true;
    double passedHp = 0;
    while (!course.done) {
        ApplyFluxRelation(state, D);
        // A pass reads nothing that changes between passes but Hp, so with
        // the Hp of the last pass it would give the same profile again.
        // Skipping it keeps a search whose steps no longer move Hp (a flux
        // below the double range) from passing thousands of times before
        // its bound ends it.
        if (first || std::memcmp(&state.Results.Hp, &passedHp, sizeof passedHp) != 0) {
            pass(state, first, SearchOutlook{D, shootingStep, course.direction});
            passedHp = state.Results.Hp;
        }
        first = false;
        if (watcher != nullptr) watcher->PassDone(state);
        course.Decide(nodes.P[0], nodes.P[1], D, shootingStep);
        if (course.bracketingSteps > maxBracketingSteps) {
            throw RunError(SearchDidNotEndMessage, 0, CalculationFault::SearchDidNotEnd);
        }
    }
}

}  // namespace vantrel
