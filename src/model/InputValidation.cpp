/*
 * Range-tests the grid size that the bead width gives, then the signs and the angle, returning at
 * the first misfit.
 */
#include "model/InputValidation.h"

#include "model/NodeGrid.h"

namespace vantrel {

ModelMisfit MisfitOf(const RunParameters& p) {
    const long double nodeCount = NodeCountQuotient(p.L);
    // Negated so that a NaN quotient is refused here, as TooManyNodes, rather than slipping
    // through both range tests.
    if (!(nodeCount <= MaxNodes - 1)) return ModelMisfit::TooManyNodes;
    if (!(nodeCount >= 1)) return ModelMisfit::TooFewNodes;
    if (p.H0 < 0) return ModelMisfit::NegativeGap;
    if (p.ht < 0) return ModelMisfit::NegativeThickness;
    if (p.U < 0) return ModelMisfit::NegativeSpeed;
    if (p.mu < 0) return ModelMisfit::NegativeViscosity;
    // The wedge's slope is tan(theta), which has no finite value at 90, so that end is excluded.
    if (p.theta < 0 || p.theta >= 90) return ModelMisfit::AngleOutOfRange;
    return ModelMisfit::None;
}

}  // namespace vantrel
