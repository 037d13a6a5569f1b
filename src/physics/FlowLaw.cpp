#include "physics/FlowLaw.h"

#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantrel::physics {

long double FlowLaw::Gradient(long double q, long double H, long double U) const {
    // G has the sign of the drag flow's excess over q; at G = 0 the flux
    // misses q by exactly that excess.
    const long double excess = U * H / 2 - q;
    if (excess == 0) return 0;
    auto miss = [&](long double G) { return excess - DragExcess(G, H, U); };
    // The Newtonian gradient at the viscosity of the drag flow's shear rate
    // is within a few times the answer; widen until the flux passes q.
    const long double viscosity = ViscosityAt(U / H);
    long double far = 12 * viscosity * excess / (H * H * H);
    long double farMiss = miss(far);
    for (int widen = 0; (farMiss > 0) == (excess > 0); ++widen) {
        if (widen == 200 || !std::isfinite(farMiss))
            throw std::runtime_error("the pressure gradient for a flux of " + std::to_string(double(q)) +
                                     " cm^2/s through a gap of " + std::to_string(double(H)) + " cm cannot be bracketed");
        far *= 4;
        farMiss = miss(far);
    }
    if (farMiss == 0) return far;
    std::uintmax_t iterations = 200;
    const bool rising = far > 0;
    const auto [a, b] = boost::math::tools::toms748_solve(miss, rising ? 0.0L : far, rising ? far : 0.0L,
                                                          rising ? excess : farMiss, rising ? farMiss : excess,
                                                          boost::math::tools::eps_tolerance<long double>(60),
                                                          iterations);
    return a + (b - a) / 2;
}

}  // namespace vantrel::physics
