#pragma once
#include "physics/GapProfile.h"

namespace vantrel::physics {

// The gap under the tip of a straight blade, in cm and radians: a land (the
// tip's bevel) of length landLength along the web ending at the exit x = L,
// and upstream of it the blade face opening at faceAngle. The land starts
// at its upstream corner at cornerGap and rises toward the exit by
// tan(landSlope) per cm (negative: it closes toward the exit, as a bevel
// pressed onto the web does), so the gap is
//   land (L - c <= x <= L):  cornerGap + tan(landSlope) * (x - (L - c)),
//   face (x < L - c):        cornerGap + tan(faceAngle) * ((L - c) - x).
// A land of the whole bead or longer leaves no face.
struct BladeTip {
    long double beadWidth = 0;   // L
    long double cornerGap = 0;   // the gap where face and land meet
    long double landLength = 0;  // c
    long double landSlope = 0;   // radians
    long double faceAngle = 0;   // radians, in (0, pi/2)
};

// The program's rigid blade: the land of length ht / sin(theta) parallel to
// the web at the minimum gap H0, the face at the blade angle theta (degrees).
BladeTip RigidBladeTip(long double L, long double H0, long double ht, long double thetaDegrees);

// The gap of a tip, after checking it: a positive bead width, a face angle
// between 0 and 90 degrees, a land that is not negative and a gap that is
// positive at both ends of the land.
GapProfile TipGap(const BladeTip& tip);

// The smallest gap of a tip: at one end of its land.
long double MinimumTipGap(const BladeTip& tip);

inline constexpr long double Pi = 3.14159265358979323846264338327950288L;
inline long double Radians(long double degrees) { return degrees / 180 * Pi; }
inline long double Degrees(long double radians) { return radians / Pi * 180; }

}  // namespace vantrel::physics
