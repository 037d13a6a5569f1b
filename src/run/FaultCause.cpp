/*
 * Names the likely cause of a fault by testing the run's conditions one after another and taking
 * the first that matches. The order carries the reasoning: exact zeros come first, then values
 * that are merely too small, then the geometry, and the kind of fault decides the wording only
 * when no condition stands out. The land length is worked out in one place, for both the
 * small-angle test and the test for a bead wholly on the land.
 */
#include "run/FaultCause.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

#include "model/FloatFault.h"
#include "model/GapHeight.h"
#include "model/NodeGrid.h"

namespace vantrel {

namespace {

// The blade's land length ht / sin(theta) as the gap computes it, or
// nothing when it is no finite number.
bool LandLength(const RunParameters& p, long double& length) {
    const long double a = (static_cast<long double>(p.theta) / 180) * Pi;
    const long double sine = std::sin(a);
    // Tested before the division, so an angle of 0 gives false and no quotient by zero is formed.
    if (sine == 0) return false;
    length = p.ht / sine;
    // Finiteness is judged as a double, not in the wider type: ht = 1 with theta = 1e-310 gives
    // about 5.7e311, which an extended long double can hold but a double cannot.
    return std::isfinite(static_cast<double>(length));
}

}  // namespace

bool BeadLiesOnLand(const RunParameters& p) {
    std::fenv_t saved;
    // Clears the exception flags and stops faults from trapping while the trial arithmetic below
    // runs.
    std::feholdexcept(&saved);
    long double land = 0;
    bool onLand = false;
    const long double nodes = NodeCountQuotient(p.L);
    // The range is tested on the quotient before NodeCount makes an int of it; a NaN fails both
    // comparisons and leaves the answer false.
    if (LandLength(p, land) && nodes >= 1 && nodes <= MaxNodes - 1) {
        const int n = NodeCount(p.L);
        // The land starts at L - land: with L = 2 and land = 0.5, node 0 would have to lie at 1.5
        // or beyond.
        onLand = NodePosition(p.L, n, 0) >= p.L - land;
    }
    // Puts back the caller's environment and drops any flags raised here.
    std::fesetenv(&saved);
    return onLand;
}

std::string LikelyFaultCause(const RunParameters& p, CalculationFault fault) {
    if (fault == CalculationFault::SearchDidNotEnd) {
        return "Likely cause: the flux U x H0 lies below the range of doubles, so the search's steps cannot move "
               "the flow rate.";
    }
    if (fault == CalculationFault::None) return {};
    const bool overflow = fault == CalculationFault::Overflow;
    std::string cause;
    if (p.H0 == 0) {
        cause = "the minimum gap is 0";
    } else if (p.U == 0) {
        cause = "the surface speed is 0, so the coating thickness Q / U has no value";
    } else if (p.mu == 0) {
        cause = "the viscosity is 0";
    } else if (p.theta == 0) {
        cause = "the blade angle is 0, so the blade's land ht / sin(theta) has no length";
    } else if (long double land = 0; !LandLength(p, land)) {
        cause = "the blade angle is so small that the land length ht / sin(theta), and with it the gap, overflows";
    } else if (p.U < DBL_MIN) {
        // U = 0 was taken above, so a speed that arrives here is tiny but not zero.
        cause = "the surface speed is so small (below the normal range of doubles) that the flow rate stays 0";
    } else if (BeadLiesOnLand(p)) {
        cause = "the whole bead lies on the blade's land (bead width at most ht / sin(theta)), where the pressure is "
                "zero everywhere and P/Pmax has no value";
    } else if (overflow) {
        cause = "an input so large, or a gap so small against the bead, that a pressure or velocity exceeds the "
                "range of numbers";
    } else {
        cause = "conditions far outside those of a blade coater";
    }
    return "Likely cause: " + cause + ".";
}

}  // namespace vantrel
