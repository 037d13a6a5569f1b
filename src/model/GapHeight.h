#pragma once

namespace vantrel {

// pi at working precision: the extended value nearest to pi.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;

// The gap between web and blade at position x (cm): the land of height H0
// over the last ht / sin(theta) before the exit, the opening wedge upstream.
// Raises the run's floating-point fault when the land length cannot be
// formed (a blade angle of 0). Works out the angle's sine and tangent at
// every call.
double GapHeight(double L, double H0, double ht, double theta, double x);

// The same gap with what does not change within a run worked out once: the
// sine and tangent of the angle (several hundred nanoseconds each at
// extended precision) and the land length. At(x) gives GapHeight(..., x)
// bit for bit, with the same faults.
class BladeGap {
public:
    // Raises the fault of the land length, as the first GapHeight call of a
    // run would.
    BladeGap(double L, double H0, double ht, double theta);
    double At(double x) const;
    // At without its fault test, for a caller that tests the flags after a
    // block of gaps and lays the block out again with At when one is set.
    // Inline: the layouts of a run form it at every node.
    double AtUntested(double x) const {
        if (x > L_ || x < landStart_) return static_cast<double>(tangent_ * (landStart_ - x) + H0_);
        return H0_;
    }

private:
    double L_;
    double H0_;
    long double tangent_;
    long double landStart_;
};

}  // namespace vantrel
