/*
 * Turns a gap's unordered list of breaks into ordered piece ends, and tests the gap's height at
 * those same points.
 */
#include "physics/GapProfile.h"

#include <algorithm>
#include <cmath>

#include "physics/ModelInputError.h"

namespace vantrel::physics {

std::vector<long double> GapPieceEnds(const GapProfile& gap) {
    std::vector<long double> ends{0};
    std::vector<long double> inside;
    for (long double b : gap.breaks)
        if (b > 0 && b < gap.length) inside.push_back(b);
    std::sort(inside.begin(), inside.end());
    // Skips repeats, which would make pieces of zero length: length 10 with breaks 7, 3, 3, 12
    // gives 0, 3, 7, 10.
    for (long double b : inside)
        if (b > ends.back()) ends.push_back(b);
    ends.push_back(gap.length);
    return ends;
}

void CheckGapProfile(const GapProfile& gap) {
    RequirePositive("bead width L", gap.length);
    if (!gap.height) throw ModelInputError("gap", 0, "has no height function");
    for (long double x : GapPieceEnds(gap)) {
        const long double h = gap.height(x);
        if (!std::isfinite(h) || !(h > 0))
            throw ModelInputError("gap H(x) at x = " + std::to_string(static_cast<double>(x)) + " cm", h,
                                  "must be positive: the blade may not touch or cross the web");
    }
}

}  // namespace vantrel::physics
