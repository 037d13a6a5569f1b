#pragma once

namespace vantrel::physics {

// How the tip of the blade moves: the deflection away from the web (cm)
// and the rotation (radians) by which the tip turns with it, both positive
// for a load that pushes the blade off the web.
struct TipMotion {
    long double deflection = 0;
    long double rotation = 0;
};

// The blade as a cantilever plate strip, clamped in its holder, free at the
// tip, per unit width: free length l (cm) and plate stiffness
// D = E t^3 / (12 (1 - nu^2)) (Pa.cm^3). Small deflections (linear beam
// theory, E'I w'''' = -p): a force F per unit width (Pa.cm) at distance a
// from the tip, s = l - a from the clamp, moves the tip by
//   deflection = F s^2 (3 l - s) / (6 D),   rotation = F s^2 / (2 D),
// and a load spread over the blade by the integral of these over it.
class Cantilever {
public:
    Cantilever(long double freeLength, long double plateStiffness);

    // E in Pa, t in cm, 0 <= nu < 0.5.
    static long double PlateStiffness(long double youngsModulus, long double thickness, long double poissonsRatio);

    long double FreeLength() const { return length_; }
    long double Stiffness() const { return stiffness_; }

    // A force per unit width at distance a (0 <= a <= l) from the tip.
    TipMotion UnderForce(long double force, long double distanceFromTip) const;
    // A couple per unit width at the tip (Pa.cm^2), positive turning the
    // tip as a positive force does: deflection M l^2 / 2D, rotation M l / D.
    TipMotion UnderTipMoment(long double moment) const;
    // The tip's motion per unit force integrated over the distances from 0
    // (the tip) to a: the weight a distributed load needs (cm^2 and cm per
    // Pa.cm).
    TipMotion InfluenceFromTipTo(long double distanceFromTip) const;

private:
    long double length_;
    long double stiffness_;
};

}  // namespace vantrel::physics
