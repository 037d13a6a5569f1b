#include "model/NodeGrid.h"

#include <cmath>

#include "model/RunState.h"

namespace vantrel {

long double NodeCountQuotient(double L) {
    // nearbyintl rounds in the current mode, to nearest with ties to even.
    return std::nearbyintl(static_cast<long double>(L) / NodeSpacing);
}

int NodeCount(double L) { return static_cast<int>(NodeCountQuotient(L)); }


}  // namespace vantrel
