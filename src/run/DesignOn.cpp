/*
 * Sends a design request to the solver its `on` field selects.
 */
#include "run/DesignOn.h"

#include "run/ContinuousDesign.h"

namespace vantrel {

DesignOutcome SolveDesignOn(const DesignRequest& request) {
    switch (request.on) {
        case SolveOn::Continuous: return SolveContinuousDesign(request);
        case SolveOn::Grid: break;
    }
    // Any value but Continuous ends here.
    return SolveDesign(request);
}

}  // namespace vantrel
