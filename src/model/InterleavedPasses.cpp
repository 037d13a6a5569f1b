#include "model/InterleavedPasses.h"

#include <cfenv>
#include <cstring>

#include "model/CheckedBlocks.h"
#include "model/PressurePass.h"

namespace vantrel {

namespace {

// Nodes per test of the flags, as for a single pass.
constexpr int LaneBlock = 256;

// Steps nodes first..last (all >= 1) of K passes, the K steps of a node
// side by side. Tests no flag.
template <int K>
void StepSideBySide(const RunParameters& p, const NodeProfiles& nodes, const double* Hp, double* const* P, int first,
                    int last) {
    double Pi[K];
    double hp[K];
    for (int k = 0; k < K; ++k) {
        Pi[k] = P[k][first];
        hp[k] = Hp[k];
    }
    for (int i = first; i >= last; --i) {
        PassStepsFrom<K>(p, hp, nodes.H[i], Pi);
        for (int k = 0; k < K; ++k) P[k][i - 1] = Pi[k];
    }
}

void StepLanes(int count, const RunParameters& p, const NodeProfiles& nodes, const double* Hp, double* const* P,
               int first, int last) {
    static_assert(MaxInterleavedPasses == 6, "one case per count");
    switch (count) {
        case 1: StepSideBySide<1>(p, nodes, Hp, P, first, last); break;
        case 2: StepSideBySide<2>(p, nodes, Hp, P, first, last); break;
        case 3: StepSideBySide<3>(p, nodes, Hp, P, first, last); break;
        case 4: StepSideBySide<4>(p, nodes, Hp, P, first, last); break;
        case 5: StepSideBySide<5>(p, nodes, Hp, P, first, last); break;
        case 6: StepSideBySide<6>(p, nodes, Hp, P, first, last); break;
        default: break;
    }
}

// One pass's nodes first..last as the plain pass steps them, with a test
// after every step; false at the first fault, which the lane then holds.
bool StepOneWithTests(const RunParameters& p, const NodeProfiles& nodes, PassLane& lane, int first, int last) {
    double Pi = lane.P[first];
    for (int i = first; i >= last; --i) {
        Pi = PassStepFrom(p, lane.Hp, nodes.H[i], nodes.x[i], Pi);
        Settle(Pi);
        asm volatile("" : : : "memory");
        if (const int flags = RaisedFaultFlags()) [[unlikely]] {
            lane.fault = FirstFault(flags);
            lane.faultNode = i;
            std::feclearexcept(FaultFlags);
            return false;
        }
        lane.P[i - 1] = Pi;
    }
    return true;
}

// The lanes still going, worked in checked blocks from node N down to
// node 1: a block that raised a flag is put back and worked again lane by
// lane with a test after every step, so that each lane gets its own first
// fault and the others go on.
struct LaneBlocks {
    const RunParameters& p;
    const NodeProfiles& nodes;
    PassLane* active[MaxInterleavedPasses];
    int count = 0;
    double Hp[MaxInterleavedPasses];
    double* P[MaxInterleavedPasses];
    // What a block overwrites: P[last - 1 .. first - 1] of each lane.
    double kept[MaxInterleavedPasses][LaneBlock];

    static std::size_t Bytes(const NodeBlock& b) { return static_cast<std::size_t>(b.first - b.last + 1) * sizeof(double); }

    void Save(const NodeBlock& b) {
        for (int k = 0; k < count; ++k) {
            Hp[k] = active[k]->Hp;
            P[k] = active[k]->P;
            std::memcpy(kept[k], P[k] + b.last - 1, Bytes(b));
        }
    }
    void Fast(const NodeBlock& b) { StepLanes(count, p, nodes, Hp, P, b.first, b.last); }
    void Restore(const NodeBlock& b) {
        for (int k = 0; k < count; ++k) std::memcpy(P[k] + b.last - 1, kept[k], Bytes(b));
    }
    void Plain(const NodeBlock& b) {
        int going = 0;
        for (int k = 0; k < count; ++k) {
            if (StepOneWithTests(p, nodes, *active[k], b.first, b.last)) active[going++] = active[k];
        }
        count = going;
    }
};

}  // namespace

void InterleavedPasses(const RunParameters& p, const NodeProfiles& nodes, std::span<PassLane> lanes) {
    const int N = nodes.N;
    LaneBlocks blocks{p, nodes, {}, 0, {}, {}, {}};
    for (PassLane& lane : lanes) {
        if (blocks.count == MaxInterleavedPasses) break;
        lane.fault = FloatFault::None;
        lane.faultNode = -1;
        lane.P[N] = 0;
        blocks.active[blocks.count++] = &lane;
    }
    if (N >= 1) RunInCheckedBlocks(N, 1, LaneBlock, blocks);
}

}  // namespace vantrel
