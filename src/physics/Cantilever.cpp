/*
 * Computes how far the tip of a clamped blade moves and turns under load, from closed formulas.
 * Each result is proportional to its load, so the motions of several loads add up.
 * InfluenceFromTipTo integrates UnderForce for a unit force, so its difference between two
 * distances gives the effect of a uniform load between them.
 */
#include "physics/Cantilever.h"

#include "physics/ModelInputError.h"

namespace vantrel::physics {

Cantilever::Cantilever(long double freeLength, long double plateStiffness)
    : length_(freeLength), stiffness_(plateStiffness) {
    RequirePositive("free length", freeLength);
    RequirePositive("blade stiffness", plateStiffness);
}

long double Cantilever::PlateStiffness(long double E, long double t, long double nu) {
    RequirePositive("Young's modulus E", E);
    RequirePositive("blade thickness t", t);
    RequireWithin("Poisson's ratio nu", nu, 0, 0.4999L, "must lie between 0 and 0.5");
    return E * (t * t * t) / (12 * (1 - nu * nu));
}

TipMotion Cantilever::UnderForce(long double force, long double a) const {
    RequireWithin("distance of the force from the tip", a, 0, length_,
                  "must lie on the free length of the blade");
    // A force at the clamp has s = 0 and moves nothing; at the tip, s = l gives F l^3 / (3 D).
    const long double s = length_ - a;
    return {force * (s * s) * (3 * length_ - s) / (6 * stiffness_), force * (s * s) / (2 * stiffness_)};
}

TipMotion Cantilever::UnderTipMoment(long double moment) const {
    return {moment * (length_ * length_) / (2 * stiffness_), moment * length_ / stiffness_};
}

TipMotion Cantilever::InfluenceFromTipTo(long double a) const {
    RequireWithin("distance from the tip", a, 0, length_, "must lie on the free length of the blade");
    const long double l = length_;
    // s^2 (3l - s) with s = l - a is 2 l^3 - 3 l^2 a + a^3, and s^2 is
    // (l - a)^2: integrated from 0 to a.
    const long double deflection = (2 * l * l * l * a - 1.5L * l * l * a * a + a * a * a * a / 4) / (6 * stiffness_);
    const long double s = l - a;
    // The integral of s^2 / (2 D); at a = l the results are l^4 / (8 D) and l^3 / (6 D).
    const long double rotation = (l * l * l - s * s * s) / (6 * stiffness_);
    return {deflection, rotation};
}

}  // namespace vantrel::physics
