#include "model/PressureSolver.h"

#include <cstring>

#include "model/BackgroundWorker.h"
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

// P[i - 1] from P[i] = `start` with the law at gap H for the given Hp,
// evaluated once for the four stages of the step, as the derivative
// routine would evaluate it (PressureGradient), but inline: the sweep's
// chain of steps, each waiting for the last, then makes no trip through
// memory beyond the roundings to double that the step itself makes.
[[gnu::always_inline]] inline double StepWith(const RunParameters& p, double Hp, double H, double x, double start) {
    const double f[1] = {LubricationGradient(p.mu, p.U, Hp, H)};
    double y[1] = {start};
    RungeKuttaGillConstantDerivative(1, y, x, SweepStep, f);
    return y[0];
}

// The step from node i with the run's Hp, leaving the gap it used in
// CurrentGap as the derivative routine does.
[[gnu::always_inline]] inline double StepFromNode(RunState& state, int i, double start) {
    NodeProfiles& nodes = state.Nodes;
    state.CurrentGap = nodes.H[i];
    return StepWith(state.Parameters, state.Results.Hp, state.CurrentGap, nodes.x[i], start);
}

// Testing the flags costs about as much as a step, so the sweeps test them
// once per block of nodes.
constexpr int FlagTestBlock = 256;

bool FaultRaised() {
    // Every step of the block must be done before the flags are read.
    asm volatile("" : : : "memory");
    return RaisedFaultFlags() != 0;
}

// What a block of the sweep overwrites, kept so that a block that raised a
// fault can be stepped again from where it started.
struct BlockValues {
    double x[FlagTestBlock];
    double H[FlagTestBlock];
    double P[FlagTestBlock];
};

// The first sweep of a run lays out x and H between its steps. The land
// length's fault comes where the first GapHeight call would raise it. A
// block that raised a fault is laid out and stepped again node by node with
// a test after each gap and each step, so that the fault reported, and
// what x, H and P hold then, are those of SweepPressure.
void SweepLayingOutGrid(RunState& state) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    nodes.P[N] = 0;
    nodes.x[N] = NodePosition(p.L, N, N);
    const BladeGap gap(p.L, p.H0, p.ht, p.theta);
    BlockValues earlier;
    // Node top lays out x[top] and H[top] and steps to P[top - 1]; node 0
    // only lays out.
    for (int top = N; top >= 0; top -= FlagTestBlock) {
        const int bottom = top >= FlagTestBlock ? top - FlagTestBlock + 1 : 0;
        const std::size_t count = static_cast<std::size_t>(top - bottom + 1);
        std::memcpy(earlier.x, nodes.x + bottom, count * sizeof(double));
        std::memcpy(earlier.H, nodes.H + bottom, count * sizeof(double));
        const int lowestP = bottom > 0 ? bottom - 1 : 0;
        std::memcpy(earlier.P, nodes.P + lowestP, count * sizeof(double));
        const double earlierGap = state.CurrentGap;
        double P = nodes.P[top];
        for (int i = top; i >= bottom; --i) {
            if (i < N) nodes.x[i] = NodePosition(p.L, N, i);
            nodes.H[i] = gap.AtUntested(nodes.x[i]);
            if (i >= 1) {
                P = StepFromNode(state, i, P);
                nodes.P[i - 1] = P;
            }
        }
        if (FaultRaised()) [[unlikely]] {
            std::memcpy(nodes.x + bottom, earlier.x, count * sizeof(double));
            std::memcpy(nodes.H + bottom, earlier.H, count * sizeof(double));
            std::memcpy(nodes.P + lowestP, earlier.P, count * sizeof(double));
            state.CurrentGap = earlierGap;
            std::feclearexcept(FaultFlags);
            for (int i = top; i >= bottom; --i) {
                if (i < N) nodes.x[i] = NodePosition(p.L, N, i);
                nodes.H[i] = gap.At(nodes.x[i]);
                if (i >= 1) {
                    const double y = StepFromNode(state, i, nodes.P[i]);
                    CheckFloatFaults(y);
                    nodes.P[i - 1] = y;
                }
            }
        }
    }
}

// The later sweeps: x and H stand from the first, and a block that raised a
// fault is stepped again with a test after every step.
void SweepLaidOutGrid(RunState& state) {
    NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    nodes.P[N] = 0;
    double earlier[FlagTestBlock];
    for (int top = N; top >= 1; top -= FlagTestBlock) {
        // Steps from nodes top .. bottom + 1 write P[top - 1] .. P[bottom].
        const int bottom = top > FlagTestBlock ? top - FlagTestBlock : 0;
        const std::size_t bytes = static_cast<std::size_t>(top - bottom) * sizeof(double);
        std::memcpy(earlier, nodes.P + bottom, bytes);
        const double earlierGap = state.CurrentGap;
        double P = nodes.P[top];
        for (int i = top; i > bottom; --i) {
            P = StepFromNode(state, i, P);
            nodes.P[i - 1] = P;
        }
        if (FaultRaised()) [[unlikely]] {
            std::memcpy(nodes.P + bottom, earlier, bytes);
            state.CurrentGap = earlierGap;
            std::feclearexcept(FaultFlags);
            for (int i = top; i > bottom; --i) {
                const double y = StepFromNode(state, i, nodes.P[i]);
                CheckFloatFaults(y);
                nodes.P[i - 1] = y;
            }
        }
    }
}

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

// The bracketing phase's next trial gradient, one shooting step up or down.
double NextBracketingGradient(double D, double shootingStep, bool up) {
    return up ? static_cast<double>(static_cast<long double>(D) + shootingStep)
              : static_cast<double>(static_cast<long double>(D) - shootingStep);
}

// Where the search goes after the sweep about to be done if that sweep
// keeps the sign of P[0]: while it brackets, one shooting step further.
struct SearchOutlook {
    double D = 0;
    double shootingStep = 0;
    int direction = 0;  // +1 or -1 while bracketing, else 0
};

// The shooting search; `sweep(state, first, outlook)` does one sweep with
// the Hp of the iteration.
template <class Sweep>
void ShootingSearch(RunState& state, int maxBracketingSteps, PassWatcher* watcher, Sweep&& sweep) {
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
    int direction = 0;
    bool searchDone = false;
    bool first = true;
    double sweptHp = 0;
    while (!searchDone) {
        ApplyFluxRelation(state, D);
        // A sweep reads nothing that changes between sweeps but Hp, so with
        // the Hp of the last sweep it would give the same profile again.
        // Skipping it keeps a search whose steps no longer move Hp (a flux
        // below the double range) from sweeping thousands of times before
        // its bound ends it.
        if (first || std::memcmp(&state.Results.Hp, &sweptHp, sizeof sweptHp) != 0) {
            sweep(state, first, SearchOutlook{D, shootingStep, direction});
            sweptHp = state.Results.Hp;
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

// The sweep of the search's next bracketing step, done on the background
// worker while the search does the current one. A sweep reads nothing that
// changes between sweeps but Hp (x and H stand from the first sweep, and
// the worker only reads them), so when the search reaches that Hp, this
// profile is the one its own sweep would give, with the same arithmetic.
// A sweep ahead that raised a fault is dropped: the search then sweeps that
// Hp itself, in its turn, and meets the fault there.
struct SweepAhead {
    const RunState* state = nullptr;
    double Hp = 0;
    double P[MaxNodes];
    bool clean = false;
};

void SweepAheadOnWorker(void* context) {
    SweepAhead& ahead = *static_cast<SweepAhead*>(context);
    FloatEnvironmentScope environment;  // the worker's own flags, as a run's
    const RunState& state = *ahead.state;
    const NodeProfiles& nodes = state.Nodes;
    const int N = nodes.N;
    ahead.P[N] = 0;
    double P = 0;
    for (int i = N; i >= 1; --i) {
        P = StepWith(state.Parameters, ahead.Hp, nodes.H[i], nodes.x[i], P);
        ahead.P[i - 1] = P;
    }
    ahead.clean = RaisedFaultFlags() == 0;
}

// The Hp of the bracketing step after the sweep about to be done, formed as
// the search will form it; false, with the flags left clear, when forming
// it faults: the search meets that fault in its turn.
bool HpOfNextStep(const RunParameters& p, const SearchOutlook& outlook, double& Hp) {
    const double D = NextBracketingGradient(outlook.D, outlook.shootingStep, outlook.direction > 0);
    Hp = ProductThickness(p, FlowRate(p, D));
    Settle(Hp);
    if (RaisedFaultFlags() != 0) {
        std::feclearexcept(FaultFlags);
        return false;
    }
    return true;
}

}  // namespace

void SolvePressure(RunState& state, int maxBracketingSteps, WorkerUse worker, PassWatcher* watcher) {
    SweepAhead ahead;  // a profile on the stack: the run takes no memory
    ahead.state = &state;
    bool aheadKept = false;
    ShootingSearch(state, maxBracketingSteps, watcher, [&](RunState& s, bool first, const SearchOutlook& outlook) {
        if (first) {
            SweepLayingOutGrid(s);
            return;
        }
        NodeProfiles& nodes = s.Nodes;
        if (aheadKept && std::memcmp(&ahead.Hp, &s.Results.Hp, sizeof ahead.Hp) == 0) {
            std::memcpy(nodes.P, ahead.P, static_cast<std::size_t>(nodes.N + 1) * sizeof(double));
            s.CurrentGap = nodes.H[1];  // where the law was last evaluated, as after a sweep
            aheadKept = false;
            return;
        }
        aheadKept = false;
        BackgroundJob job;  // waited for on every way out, a fault's included
        bool started = false;
        if (worker == WorkerUse::WithBackgroundWorker && outlook.direction != 0 &&
            HpOfNextStep(s.Parameters, outlook, ahead.Hp)) {
            ahead.clean = false;
            started = job.Start(SweepAheadOnWorker, &ahead);
        }
        SweepLaidOutGrid(s);
        if (started) {
            job.Wait();
            aheadKept = ahead.clean;
        }
    });
}

void SolvePressurePlain(RunState& state, int maxBracketingSteps) {
    ShootingSearch(state, maxBracketingSteps, nullptr,
                   [](RunState& s, bool /*first*/, const SearchOutlook& /*outlook*/) { SweepPressure(s); });
}

}  // namespace vantrel
