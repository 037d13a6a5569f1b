#pragma once

namespace vantrel {

// What a load-controlled run and a design solve for: the model's exact
// (continuous) solution of the gap shape, with the grid run once at the
// answer beside it, or the grid's own figures (every trial a run on the
// 10 micrometre grid, whose errors of a few per cent then move the answer).
enum class SolveOn { Continuous, Grid };

}  // namespace vantrel
