/*
 * Turns the shape of a blade tip into the gap height along the web. RigidBladeTip builds a tip
 * from a thickness and an angle in degrees; TipGap turns a tip into a GapProfile. TipGap checks
 * the fields itself, since callers can fill the plain struct directly.
 */
#include "physics/BladeTipGap.h"

#include <algorithm>
#include <cmath>

#include "physics/ModelInputError.h"

namespace vantrel::physics {

BladeTip RigidBladeTip(long double L, long double H0, long double ht, long double thetaDegrees) {
    RequirePositive("bead width L", L);
    RequirePositive("minimum gap H0", H0);
    RequireNonNegative("blade thickness ht", ht);
    RequireWithin("blade angle theta", thetaDegrees, 0, 90,
                  "must lie between 0 and 90 degrees: other angles give no blade face over the web");
    if (thetaDegrees == 0 || thetaDegrees == 90)
        throw ModelInputError("blade angle theta", thetaDegrees,
                              "must lie strictly between 0 and 90 degrees: the land has no length at 0 and "
                              "the face no slope at 90");
    const long double a = Radians(thetaDegrees);
    BladeTip tip;
    tip.beadWidth = L;
    tip.cornerGap = H0;
    // With ht = 0.01 and 30 degrees the land is 0.01 / 0.5 = 0.02; a bead of 0.015 cuts it to
    // 0.015.
    tip.landLength = std::min(ht / std::sin(a), L);
    tip.landSlope = 0;
    tip.faceAngle = a;
    return tip;
}

long double MinimumTipGap(const BladeTip& tip) {
    const long double land = std::min(tip.landLength, tip.beadWidth);
    return std::min(tip.cornerGap, tip.cornerGap + std::tan(tip.landSlope) * land);
}

GapProfile TipGap(const BladeTip& tip) {
    RequirePositive("bead width L", tip.beadWidth);
    RequireNonNegative("land length c", tip.landLength);
    RequireFinite("land slope", tip.landSlope);
    RequireWithin("blade face angle", Degrees(tip.faceAngle), 1e-6L, 90 - 1e-6L,
                  "must lie between 0 and 90 degrees");
    RequireWithin("land slope", Degrees(tip.landSlope), -45, 45,
                  "must lie between -45 and 45 degrees: a thin film needs a land nearly parallel to the web");
    RequirePositive("gap at the land's upstream corner", tip.cornerGap);
    // Written as a negation so that a NaN gap is refused too.
    if (!(MinimumTipGap(tip) > 0))
        throw ModelInputError("gap at the blade exit", MinimumTipGap(tip),
                              "must be positive: the land would touch the web");

    const long double L = tip.beadWidth;
    const long double land = std::min(tip.landLength, L);
    const long double corner = L - land;
    const long double h = tip.cornerGap;
    const long double landRise = std::tan(tip.landSlope);
    const long double faceRise = std::tan(tip.faceAngle);
    GapProfile gap;
    gap.length = L;
    // Captures by value, so the profile can outlive the tip; both branches give h at the corner.
    gap.height = [=](long double x) {
        if (x >= corner) return h + landRise * (x - corner);
        return h + faceRise * (corner - x);
    };
    // The slope jumps here. A land filling the bead puts the corner at 0, with no kink inside.
    if (corner > 0) gap.breaks.push_back(corner);
    return gap;
}

}  // namespace vantrel::physics
