#pragma once
#include "model/RunState.h"

namespace vantrel {

// The load per unit width that the bead carries, on the grid: the
// trapezoidal sum of the solved pressure over the nodes,
//   F = sum over i = 0..N-1 of ((P[i] + P[i+1]) / 2) * (x[i+1] - x[i]),
// each term formed at extended precision in that order and added from
// node 0 downstream into an extended sum; the sum, in Pa.cm, is divided by
// 100 (to Pa.m = N/m) and stored as a double. The default run carries
// 0.142728 N/m.
double BladeLoad(const NodeProfiles& nodes);

// The same sum stopped at node i: the load carried between the upstream end
// and x[i]. 0 at node 0 and BladeLoad(nodes) at node N, to the last bit.
double BladeLoadToNode(const NodeProfiles& nodes, int i);

// The running form of the sum, for writers that walk the nodes in order:
// after Add(nodes, i) for i = 0..k-1, Value() equals BladeLoadToNode(nodes, k).
class BladeLoadSum {
public:
    // Adds the interval from node i to node i + 1.
    void Add(const NodeProfiles& nodes, int i) {
        const long double meanPressure = (static_cast<long double>(nodes.P[i]) + nodes.P[i + 1]) / 2;
        const long double width = static_cast<long double>(nodes.x[i + 1]) - nodes.x[i];
        sum_ += meanPressure * width;
    }
    // N/m, stored as a double.
    double Value() const { return static_cast<double>(sum_ / 100); }

private:
    long double sum_ = 0;  // Pa.cm
};

}  // namespace vantrel
