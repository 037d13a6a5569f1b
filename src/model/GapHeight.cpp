#include "model/GapHeight.h"

#include <cmath>

#include "model/FloatFault.h"

namespace vantrel {

double GapHeight(double L, double H0, double ht, double theta, double x) {
    const long double a = (static_cast<long double>(theta) / 180) * Pi;
    const double landLength = static_cast<double>(ht / std::sin(a));
    // A NaN or infinite land length must not reach the comparisons below.
    CheckFloatFaults(landLength);
    const long double landStart = static_cast<long double>(L) - landLength;
    double H;
    if (x > L || x < landStart) {
        H = static_cast<double>(std::tan(a) * (landStart - x) + H0);
    } else {
        H = H0;
    }
    CheckFloatFaults(H);
    return H;
}

BladeGap::BladeGap(double L, double H0, double ht, double theta) : L_(L), H0_(H0) {
    const long double a = (static_cast<long double>(theta) / 180) * Pi;
    const double landLength = static_cast<double>(ht / std::sin(a));
    CheckFloatFaults(landLength);
    landStart_ = static_cast<long double>(L) - landLength;
    // Taken only once the angle is known to be finite: the tangent of a
    // finite angle raises no fault, so computing it before the first wedge
    // node needs it moves no fault.
    tangent_ = std::tan(a);
}

double BladeGap::At(double x) const {
    const double H = AtUntested(x);
    CheckFloatFaults(H);
    return H;
}

}  // namespace vantrel
