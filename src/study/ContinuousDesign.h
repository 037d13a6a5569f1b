#pragma once
#include "study/DesignSolver.h"

namespace vantrel {

// Design for a target on the model's continuous solution: the values of the
// varied input at which the closed form of the same gap shape
// (ClosedFormSolution: Hp, Pmax, the load; Q = U * Hp), or under a load the
// closed form at the gap that carries it (FindContinuousGapForLoad),
// equals the target. Every evaluation reads the texts as a run reads them
// (the varied input's text ShortestText(v) in place, ReadParameters), so
// that a solution's text, typed back, gives the same continuous values to
// the last bit. The grid is then run once at each solution's texts, and its
// figures stand beside the continuous ones.
//
// The continuous solution has no jumps: its quantity follows the model's
// smooth trend, and the scan (ScanTrendForRoots, study/TrendRootScan.h)
// finds one root for each crossing of it, a pair closer together than a
// step among them, by bracketing on the sign of the slope as well as of the
// quantity. TrendRootScan.h says what that guarantees and where it stops.
// The scan takes request.continuousScanSteps steps (of equal ratio when
// the ends differ more than tenfold, as the grid's scan); each costs a few
// microseconds, a few hundred under a load.

// A solution's continuous quantity lies within this part of the target:
// the closed form holds its value to a few units in the last place, and
// neighbouring doubles of the varied input reach it (under a load, the
// gap's own search ends within ContinuousLoadRelativeTolerance, which moves
// the quantity by about as much; such a solution may stop just outside and
// is then marked as the nearest).
inline constexpr double ContinuousTargetRelativeTolerance = 1e-12;

// Halvings of a step where the quantity's trend turns, at most: 2^-12 of a
// step.
inline constexpr int ContinuousDesignMaxDepth = 12;

DesignOutcome SolveContinuousDesign(const DesignRequest& request);

}  // namespace vantrel
