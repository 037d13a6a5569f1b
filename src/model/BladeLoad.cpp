/*
 * Sums the grid intervals upstream of a node; the whole load is the case i = N.
 */
#include "model/BladeLoad.h"

namespace vantrel {

double BladeLoadToNode(const NodeProfiles& nodes, int i) {
    BladeLoadSum sum;
    for (int k = 0; k < i; ++k) sum.Add(nodes, k);
    return sum.Value();
}

double BladeLoad(const NodeProfiles& nodes) { return BladeLoadToNode(nodes, nodes.N); }

}  // namespace vantrel
