#pragma once

namespace vantrel {

// pi at working precision: the extended value nearest to pi.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;

// The gap between web and blade at position x (cm): the land of height H0
// over the last ht / sin(theta) before the exit, the opening wedge upstream.
// Raises the run's floating-point fault when the land length cannot be
// formed (a blade angle of 0).
double GapHeight(double L, double H0, double ht, double theta, double x);

}  // namespace vantrel
