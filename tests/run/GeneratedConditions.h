#pragma once
// The generated set of conditions over which docs/validation.md measures
// its statements on the grid's accuracy: millimetre texts, drawn from one
// seed so that every build runs the same set.
//
// Every value has three significant digits. L is log-uniform from 0.5 to
// 60 mm (the grid's 6000 spacings), H0 from 5 to 200 um, theta uniform
// from 3 to 85 degrees, U log-uniform from 100 to 6000 mm/s and mu from
// 0.001 to 1 Pa.s. The blade thickness cycles through three kinds: none (a
// quarter of the runs), log-uniform from 1 um to 0.6 mm (half), and one
// that leaves a wedge of 1 to 300 spacings, log-uniform, with a blade of at
// most 1 mm (a quarter: the beads whose land takes most of the width).
#include <cstdint>
#include <vector>

#include "quantities/InputTexts.h"

namespace vantrel::test {

std::vector<InputTexts> GeneratedConditions(long count, std::uint64_t seed);

}  // namespace vantrel::test
