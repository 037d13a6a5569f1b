/*
 * Screens run conditions by plain range tests, the rounded grid size first.
 */
#include "model/InputValidation.h"

#include "model/NodeGrid.h"

namespace vantrel {

bool ParametersFitModel(const RunParameters& p) {
    const long double nodeCount = NodeCountQuotient(p.L);
    // Written negated so that a NaN width, which fails both comparisons, is refused.
    if (!(nodeCount >= 1 && nodeCount <= MaxNodes - 1)) return false;
    if (p.H0 < 0 || p.ht < 0 || p.U < 0 || p.mu < 0) return false;
    if (p.theta < 0 || p.theta >= 90) return false;
    return true;
}

}  // namespace vantrel
