/*
 * Inverts the bead solve: given a load, it searches the logarithm of the minimum gap for the one
 * that carries it. Both ends of the range are solved first, which settles whether the load is
 * within reach and gives the root finder its bracket.
 */
#include "physics/GapForLoad.h"

#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "physics/BladeTipGap.h"
#include "physics/ModelInputError.h"

namespace vantrel::physics {

GapForLoadAnswer RigidGapForLoad(long double L, long double ht, long double thetaDegrees, const FlowLaw& fluid,
                                 long double webSpeed, long double load, const LubricationOptions& options) {
    RequirePositive("load", load);
    auto beadAt = [&](long double logGap) {
        return SolveBead(TipGap(RigidBladeTip(L, std::exp(logGap), ht, thetaDegrees)), fluid, webSpeed, options);
    };
    auto miss = [&](long double logGap) { return beadAt(logGap).load - load; };
    const long double low = std::log(1e-5L);
    const long double high = std::log(L);
    const long double lowMiss = miss(low);
    const long double highMiss = miss(high);
    // Load falls with gap, so a shortfall at the thinnest gap or a surplus at the widest leaves no
    // root between.
    if (lowMiss < 0 || highMiss > 0) {
        std::ostringstream reason;
        reason.precision(6);
        reason << "is not carried by any gap from 0.1 micrometre to the bead width, which carry "
               << static_cast<double>(highMiss + load) << " to " << static_cast<double>(lowMiss + load) << " N/m";
        throw ModelInputError("load", load, reason.str());
    }
    const long double bracket = options.relativeTolerance;
    // A width in log gap is a relative error: 1e-6 pins the gap to about one part in a million.
    auto narrow = [bracket](long double a, long double b) { return std::fabs(b - a) <= bracket; };
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(miss, low, high, lowMiss, highMiss, narrow, iterations);
    GapForLoadAnswer answer;
    const long double logGap = a + (b - a) / 2;
    answer.gap = std::exp(logGap);
    // Solved again, so that the bead belongs to the returned gap.
    answer.bead = beadAt(logGap);
    return answer;
}

}  // namespace vantrel::physics
