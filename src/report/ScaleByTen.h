#pragma once

namespace vantrel {

// v x 10 rounded to a double: the value of the extended product rounded to
// one, which the millimetre columns show. A double has 53 significant bits
// and 10 has 3, so the extended product (64 bits) is exact, and rounding it
// gives the correctly rounded product of the two doubles, which is what the
// SSE unit's double multiplication gives: the same value, and the same
// overflow flag beyond the double range, without the trip through the x87
// stack and memory that the extended product takes for every field.
// (The run's environment rounds both units to nearest and keeps subnormals.)
inline double ScaleByTen(double v) { return v * 10.0; }

}  // namespace vantrel
