#include "model/InterleavedPasses.h"

#include <cfenv>
#include <cstring>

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

}  // namespace

void InterleavedPasses(const RunParameters& p, const NodeProfiles& nodes, std::span<PassLane> lanes) {
    const int N = nodes.N;
    PassLane* active[MaxInterleavedPasses];
    int count = 0;
    for (PassLane& lane : lanes) {
        if (count == MaxInterleavedPasses) break;
        lane.fault = FloatFault::None;
        lane.faultNode = -1;
        lane.P[N] = 0;
        active[count++] = &lane;
    }
    double Hp[MaxInterleavedPasses];
    double* P[MaxInterleavedPasses];
    // What a block overwrites, kept so that a faulted block can be worked
    // again from where it started.
    double kept[MaxInterleavedPasses][LaneBlock];
    for (int first = N; first >= 1 && count > 0; first -= LaneBlock) {
        const int last = first - LaneBlock + 1 > 1 ? first - LaneBlock + 1 : 1;
        const std::size_t bytes = static_cast<std::size_t>(first - last + 1) * sizeof(double);
        for (int k = 0; k < count; ++k) {
            Hp[k] = active[k]->Hp;
            P[k] = active[k]->P;
            std::memcpy(kept[k], P[k] + last - 1, bytes);
        }
        StepLanes(count, p, nodes, Hp, P, first, last);
        // Every value of the block must be formed before the flags are read.
        asm volatile("" : : : "memory");
        if (RaisedFaultFlags() == 0) [[likely]] continue;
        std::feclearexcept(FaultFlags);
        int going = 0;
        for (int k = 0; k < count; ++k) {
            std::memcpy(P[k] + last - 1, kept[k], bytes);
            if (StepOneWithTests(p, nodes, *active[k], first, last)) active[going++] = active[k];
        }
        count = going;
    }
}

}  // namespace vantrel
