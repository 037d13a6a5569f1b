#include "model/PressureSolver.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <span>

#include "model/CheckedBlocks.h"
#include "model/InterleavedPasses.h"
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

// The passes of the bracketing steps after the current one, worked beside
// it. While the search brackets, its trial gradients are known in advance:
// each step moves the gradient by one ShootingStep, and a pass reads
// nothing that changes between passes but Hp (x and H stand from the first
// pass). So the pass of a later step, done now with the Hp that step will
// have, is the profile the search's own pass would give, with the same
// arithmetic; the search takes it when it gets there. A pass ahead that
// faulted is dropped: the search then does that pass itself, in its turn,
// and meets the fault there.
struct PassesAhead {
    static constexpr int Most = MaxInterleavedPasses - 1;
    double Hp[Most];
    double P[Most][MaxNodes];
    int count = 0;
    int taken = 0;  // passes before this one were taken or passed by

    // Copies the kept pass with this Hp into the run's profile; false when
    // there is none. Kept passes before it are passed by: the search went
    // another way.
    bool Take(RunState& state) {
        for (int k = taken; k < count; ++k) {
            if (std::memcmp(&Hp[k], &state.Results.Hp, sizeof(double)) != 0) continue;
            NodeProfiles& nodes = state.Nodes;
            std::memcpy(nodes.P, P[k], static_cast<std::size_t>(nodes.N + 1) * sizeof(double));
            state.CurrentGap = nodes.H[1];  // where the law was last evaluated, as after a pass
            taken = k + 1;
            return true;
        }
        count = taken = 0;
        return false;
    }
};

// How many passes, from the one about to be done, the search is likely to
// need before P[0] changes sign: P[0] moves by nearly the same amount at
// every bracketing step, so the last two passes tell where it crosses
// zero. Only the number of passes worked at once depends on this guess,
// never a value; it raises no fault flag.
int PassesToSignChange(double olderP0, double latestP0) {
    const long double change = static_cast<long double>(latestP0) - olderP0;  // exact enough, never overflows
    if (!(change != 0) || (change > 0) == (latestP0 > 0)) return MaxInterleavedPasses;
    const long double steps = -static_cast<long double>(latestP0) / change;
    if (!(steps < MaxInterleavedPasses)) return MaxInterleavedPasses;
    return steps <= 1 ? 1 : static_cast<int>(std::ceil(steps));
}

// The later passes of a group, on the context's worker.
struct LaterPasses {
    const RunParameters* parameters = nullptr;
    const NodeProfiles* nodes = nullptr;
    std::span<PassLane> lanes;

    void operator()(BackgroundWorker& /*worker*/) { InterleavedPasses(*parameters, *nodes, lanes); }
};

constexpr int SharedPassesFrom = SharedWorkFrom;

// The search's current bracketing pass, written into the run's profile,
// and up to `passes` - 1 passes of the steps after it, kept in `ahead`, all
// worked side by side; on a large grid the later half of them on the
// context's worker, when it has a free one. The current pass ends as the
// plain one would: a fault leaves the profile and CurrentGap as they were
// at that node, and is thrown.
void BracketingPasses(RunState& state, RunContext& context, const SearchOutlook& outlook, int passes,
                      PassesAhead& ahead) {
    NodeProfiles& nodes = state.Nodes;
    PassLane lanes[MaxInterleavedPasses];
    lanes[0].Hp = state.Results.Hp;
    lanes[0].P = nodes.P;
    int count = 1;
    double D = outlook.D;
    while (count < passes) {
        double Hp = 0;
        if (!shooting::HpOfNextStep(state.Parameters, outlook.shootingStep, outlook.direction > 0, D, Hp)) break;
        lanes[count].Hp = Hp;
        lanes[count].P = ahead.P[count - 1];
        ++count;
    }
    int here = count;
    LaterPasses later{&state.Parameters, &nodes, {}};
    WorkerJob<LaterPasses> job(later);  // waited for on every way out
    if (count >= 2 && nodes.N + 1 >= SharedPassesFrom) {
        here = (count + 1) / 2;
        later.lanes = std::span<PassLane>(lanes + here, static_cast<std::size_t>(count - here));
        if (!job.Start(context)) here = count;
    }
    InterleavedPasses(state.Parameters, nodes, std::span<PassLane>(lanes, static_cast<std::size_t>(here)));
    job.Wait();
    ahead.count = ahead.taken = 0;
    for (int k = 1; k < count && lanes[k].fault == FloatFault::None; ++k) {
        ahead.Hp[ahead.count++] = lanes[k].Hp;
    }
    if (lanes[0].fault != FloatFault::None) {
        state.CurrentGap = nodes.H[lanes[0].faultNode];
        throw FloatFaultError(lanes[0].fault);
    }
    state.CurrentGap = nodes.H[1];
}

// The search with every pass done: bracketing passes side by side with
// the passes of the steps after them, the others in checked blocks.
void SolveDoingEveryPass(RunState& state, RunContext& context, int maxBracketingSteps, PassWatcher* watcher) {
    PassesAhead ahead;  // profiles on the stack: the run takes no memory
    double olderP0 = 0;
    int bracketingPasses = 0;  // of the current run of steps in one direction
    ShootingSearch(state, maxBracketingSteps, watcher, [&](RunState& s, bool first, const SearchOutlook& outlook) {
        if (first) {
            PassLayingOutGrid(s);
            return;
        }
        const double latestP0 = s.Nodes.P[0];  // of the pass before this one
        const bool bracketing = outlook.direction != 0;
        bracketingPasses = bracketing ? bracketingPasses + 1 : 0;
        if (ahead.Take(s)) {
            olderP0 = latestP0;
            return;
        }
        if (bracketing) {
            // The first step in a direction has one P[0] to go by: two
            // passes cost little more than one.
            const int passes = bracketingPasses > 1 ? PassesToSignChange(olderP0, latestP0) : 2;
            olderP0 = latestP0;
            BracketingPasses(s, context, outlook, passes, ahead);
            return;
        }
        olderP0 = latestP0;
        PassOnLaidOutGrid(s);
    });
}

// Tells a search log of the decisions of the search with every pass done.
struct DecisionsToLog final : PassWatcher {
    SearchLog* log;
    bool first = true;
    double passedHp = 0;
    explicit DecisionsToLog(SearchLog* l) : log(l) {}
    void PassDone(const RunState& state) override {
        const NodeProfiles& nodes = state.Nodes;
        if (first || std::memcmp(&passedHp, &state.Results.Hp, sizeof passedHp) != 0) log->Integrated(state.Results.Hp);
        first = false;
        passedHp = state.Results.Hp;
        log->Decided(nodes.dPdx[nodes.N], state.Results.Hp, shooting::Classify(nodes.P[0], nodes.P[1]), true);
    }
};

}  // namespace

void detail::SolvePressure(RunState& state, RunContext& context, int maxBracketingSteps, PassWatcher* watcher,
                           const SearchSeams& seams) {
    if (watcher == nullptr) {
        if (CertifiedSearch(state, maxBracketingSteps, seams)) return;
        if (seams.log == nullptr) {
            SolveDoingEveryPass(state, context, maxBracketingSteps, nullptr);
            return;
        }
        seams.log->StartedAgain();
        DecisionsToLog toLog(seams.log);
        SolveDoingEveryPass(state, context, maxBracketingSteps, &toLog);
        return;
    }
    SolveDoingEveryPass(state, context, maxBracketingSteps, watcher);
}

void SolvePressure(RunState& state, RunContext& context) { detail::SolvePressure(state, context, MaxBracketingSteps); }

}  // namespace vantrel
