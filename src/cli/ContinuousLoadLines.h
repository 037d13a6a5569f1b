#pragma once
#include <string>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/RunFigures.h"

namespace vantrel {

// What a run under a load solved on the continuous solution prints under
// its summary: the gap found (its text, as it could be typed) and, at that
// gap, every figure that has a continuous twin in the figure table, on the
// continuous solution and on the grid, with the grid's relative difference.
// `figures` are the grid run's at that gap, whose continuous twins are the
// continuous solution there. Six significant digits, in `style`:
//   Minimum Gap H0 for the load on the continuous solution (mm)  =  0.0060065219607921
//   At that gap   on the continuous solution   on the grid   grid against continuous
//   Hp (mm)       0.00304764                   0.00304891    +0.0 %
//   ...
//   Load (N/m)    0.3                          0.322709      +7.6 %
std::vector<std::string> ContinuousLoadLines(const RunFigures& figures, const std::string& gapText, UnitMode unit,
                                             NumberStyle style);

}  // namespace vantrel
