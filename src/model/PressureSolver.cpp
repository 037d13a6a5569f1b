#include "model/PressureSolver.h"

#include <cstring>

#include "model/CheckedBlocks.h"
#include "model/NodeGrid.h"
#include "model/WorkerSplit.h"

namespace vantrel {

void PassNodePlain(RunState& state, const BladeGap* layout, int i) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    if (layout != nullptr) {
        if (i < nodes.N) nodes.x[i] = NodePosition(p.L, nodes.N, i);
        nodes.H[i] = layout->At(nodes.x[i]);
    }
    if (i >= 1) {
        const double P = PassStepFromNode(state, i, nodes.P[i]);
        // The step may have made an infinity or NaN; it is stored only once
        // the step is known to be clean.
        CheckFloatFaults(P);
        nodes.P[i - 1] = P;
    }
}

namespace {

// Nodes per test of the flags.
constexpr int PassBlock = 256;

// A pass from node N down to node 0 in checked blocks. Node i lays out x[i]
// and H[i] when the pass lays out the grid, and steps to P[i - 1]; a block
// keeps what it overwrites, so that a faulted block can be worked again
// node by node from where it started.
template <bool LaysOut>
struct PassBlocks {
    RunState& state;
    const BladeGap* layout;  // set when LaysOut
    double x[PassBlock];
    double H[PassBlock];
    double P[PassBlock];
    double gap = 0;

    // Node `first` (the top of a block) down to node `last`; the lowest P
    // written is P[last - 1], or none below node 0.
    static int LowestP(const NodeBlock& b) { return b.last > 0 ? b.last - 1 : 0; }
    static std::size_t Count(const NodeBlock& b) { return static_cast<std::size_t>(b.first - b.last + 1); }

    void Save(const NodeBlock& b) {
        const NodeProfiles& nodes = state.Nodes;
        if constexpr (LaysOut) {
            std::memcpy(x, nodes.x + b.last, Count(b) * sizeof(double));
            std::memcpy(H, nodes.H + b.last, Count(b) * sizeof(double));
        }
        std::memcpy(P, nodes.P + LowestP(b), Count(b) * sizeof(double));
        gap = state.CurrentGap;
    }

    void Restore(const NodeBlock& b) {
        NodeProfiles& nodes = state.Nodes;
        if constexpr (LaysOut) {
            std::memcpy(nodes.x + b.last, x, Count(b) * sizeof(double));
            std::memcpy(nodes.H + b.last, H, Count(b) * sizeof(double));
        }
        std::memcpy(nodes.P + LowestP(b), P, Count(b) * sizeof(double));
        state.CurrentGap = gap;
    }

    void Fast(const NodeBlock& b) {
        const RunParameters& p = state.Parameters;
        NodeProfiles& nodes = state.Nodes;
        const int N = nodes.N;
        // P carried from one step to the next in a register.
        double Pi = nodes.P[b.first];
        for (int i = b.first; i >= b.last; --i) {
            if constexpr (LaysOut) {
                if (i < N) nodes.x[i] = NodePosition(p.L, N, i);
                nodes.H[i] = layout->AtUntested(nodes.x[i]);
            }
            if (i >= 1) {
                Pi = PassStepFromNode(state, i, Pi);
                nodes.P[i - 1] = Pi;
            }
        }
    }

    void Plain(const NodeBlock& b) {
        for (int i = b.first; i >= b.last; --i) PassNodePlain(state, LaysOut ? layout : nullptr, i);
    }
};

// The run's first pass lays out x and H between its steps; the land
// length's fault comes where the first gap of the plain form would raise it.
void PassLayingOutGrid(RunState& state) {
    const RunParameters& p = state.Parameters;
    NodeProfiles& nodes = state.Nodes;
    nodes.P[nodes.N] = 0;
    nodes.x[nodes.N] = NodePosition(p.L, nodes.N, nodes.N);
    const BladeGap gap(p.L, p.H0, p.ht, p.theta);
    PassBlocks<true> blocks{state, &gap, {}, {}, {}, 0};
    RunInCheckedBlocks(nodes.N, 0, PassBlock, blocks);
}

// The later passes: x and H stand from the first.
void PassOnLaidOutGrid(RunState& state) {
    NodeProfiles& nodes = state.Nodes;
    nodes.P[nodes.N] = 0;
    PassBlocks<false> blocks{state, nullptr, {}, {}, {}, 0};
    RunInCheckedBlocks(nodes.N, 1, PassBlock, blocks);
}

// The pass of the search's next bracketing step, done on the worker while
// the search does the current one. A pass reads nothing that changes
// between passes but Hp (x and H stand from the first pass, and the worker
// only reads them), so when the search reaches that Hp, this profile is
// the one its own pass would give, with the same arithmetic. A pass ahead
// that raised a fault is dropped: the search then does that pass itself,
// in its turn, and meets the fault there.
struct PassAhead {
    const RunState* state = nullptr;
    double Hp = 0;
    double P[MaxNodes];
    bool clean = false;

    void operator()(BackgroundWorker& /*worker*/) {
        const NodeProfiles& nodes = state->Nodes;
        const int N = nodes.N;
        P[N] = 0;
        double Pi = 0;
        for (int i = N; i >= 1; --i) {
            Pi = PassStepFrom(state->Parameters, Hp, nodes.H[i], nodes.x[i], Pi);
            P[i - 1] = Pi;
        }
        asm volatile("" : : : "memory");
        clean = RaisedFaultFlags() == 0;
    }
};

// The Hp of the bracketing step after the pass about to be done, formed as
// the search will form it; false, with the flags left clear, when forming
// it faults: the search meets that fault in its turn.
bool HpOfNextStep(const RunParameters& p, const SearchOutlook& outlook, double& Hp) {
    const double D = shooting::NextBracketingGradient(outlook.D, outlook.shootingStep, outlook.direction > 0);
    Hp = ProductThickness(p, FlowRate(p, D));
    Settle(Hp);
    if (RaisedFaultFlags() != 0) {
        std::feclearexcept(FaultFlags);
        return false;
    }
    return true;
}

}  // namespace

void SolvePressure(RunState& state, RunContext& context, int maxBracketingSteps, PassWatcher* watcher) {
    PassAhead ahead;  // a profile on the stack: the run takes no memory
    ahead.state = &state;
    bool aheadKept = false;
    ShootingSearch(state, maxBracketingSteps, watcher, [&](RunState& s, bool first, const SearchOutlook& outlook) {
        if (first) {
            PassLayingOutGrid(s);
            return;
        }
        NodeProfiles& nodes = s.Nodes;
        if (aheadKept && std::memcmp(&ahead.Hp, &s.Results.Hp, sizeof ahead.Hp) == 0) {
            std::memcpy(nodes.P, ahead.P, static_cast<std::size_t>(nodes.N + 1) * sizeof(double));
            s.CurrentGap = nodes.H[1];  // where the law was last evaluated, as after a pass
            aheadKept = false;
            return;
        }
        aheadKept = false;
        WorkerJob<PassAhead> job(ahead);  // waited for on every way out, a fault's included
        bool started = false;
        if (outlook.direction != 0 && HpOfNextStep(s.Parameters, outlook, ahead.Hp)) {
            ahead.clean = false;
            started = job.Start(context);
        }
        PassOnLaidOutGrid(s);
        if (started) {
            job.Wait();
            aheadKept = ahead.clean;
        }
    });
}

}  // namespace vantrel
