#pragma once
#include "physics/FlowLaw.h"
#include "physics/LubricationSolver.h"

namespace vantrel::physics {

// The rigid blade pressed onto the web with a load per unit width (N/m):
// the minimum gap H0 (cm) of the program's blade (bead width L, blade
// thickness ht, angle theta in degrees) at which the bead carries it, from
// 0.1 micrometre to the bead width. The load falls as the gap opens, so
// the root is bracketed there and refined in log H0 until H0 is known to
// the solver's relative tolerance. A load outside what that range carries
// is refused (ModelInputError), with the range's loads in the reason.
struct GapForLoadAnswer {
    long double gap = 0;  // H0, cm
    BeadSolution bead;
};

GapForLoadAnswer RigidGapForLoad(long double L, long double ht, long double thetaDegrees, const FlowLaw& fluid,
                                 long double webSpeed, long double load, const LubricationOptions& options = {});

}  // namespace vantrel::physics
