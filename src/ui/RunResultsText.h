#pragma once
#include <string>
#include <vector>

#include "model/RunState.h"
#include "numbertext/NumberText.h"

namespace vantrel {

// A completed run's results at a glance, in the run's unit and `style`:
//   Hp = 10.82 µm   Hp/H0 = 0.5410   Q = 1.0820E+01 mm3/s.mm
//   Pmax = 1.2345E+05 Pa at x = 3.45 mm   Blade load = 1.4273E-01 N/m
// and, when the grid's values differ from the continuous solution by more
// than 1 %, the two lines that say so; then a sentence for each way the
// thin-film model is stretched (ValidityNotes). Plain text, for the window
// and the clipboard alike.
std::vector<std::string> RunResultLines(const RunState& state, NumberStyle style);

}  // namespace vantrel
