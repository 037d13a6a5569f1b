#pragma once

namespace vantrel::detail {

// The largest k for which 10^k is finite in extended precision.
inline constexpr int MaxExtendedPowerOfTen = 4932;

// 10^k as the extended value nearest to it (ties to even), for
// 0 <= k <= MaxExtendedPowerOfTen. Exact up to 10^27.
// PowerOfTen(3) == 1000.0L. Raises only the inexact flag.
long double PowerOfTen(int k);

}  // namespace vantrel::detail
