#pragma once
#include <vector>

#include "study/BracketRefinement.h"

namespace vantrel {

// Every crossing of a target by a smooth quantity q(v) over a range of v:
// the scan of a design on the model's continuous solution, where q costs
// microseconds and has no jumps, so that the scan can look for every root
// rather than for one in each stretch.
//
// How it looks. The range is cut into `steps` equal steps (of equal ratio
// when byRatio), and q and its slope (a central difference of q at a
// thousandth of a step, or slopeStepFraction of it) are taken at every
// point. Each step is then halved
// for as long as the cubic Hermite through its ends' values and slopes
// misses q at its midpoint by more than shapeTolerance times the scale of
// q, or turns twice inside the step (a maximum and a minimum between two
// points of one slope's sign), down to 2^-maxDepth of a step. Between
// neighbouring points whose slopes have opposite signs, and around each
// turn of a cubic that still turns twice at the finest step, the extremum
// is located (Brent's minimisation, Boost.Math) and taken as a point of the
// scan. Every pair of neighbouring points on either side of the target is
// then one root, refined with RefineBracket.
//
// What it guarantees. Between neighbouring points the quantity has one
// slope's sign (or the extremum between them was located and is a point),
// so a pair of roots closer together than a step, where the quantity
// grazes the target at a maximum or a minimum, is split at that extremum
// and both are found. A target that the extremum only touches (within
// rootTolerance) gives one root, there.
//
// Its limits. It takes q to be smooth on the scale of its finest steps: a
// feature narrower than half a step that leaves the step's ends and its
// midpoint where a cubic would put them is not seen, nor is an extremum
// whose slope's sign the central difference cannot tell (a slope below the
// noise of q over a thousandth of a step: within a hair of the extremum,
// where the extremum's own value decides). Where q has a kink (the land
// reaching the whole bead), the steps are halved down to maxDepth around
// it, and a kink that is an extremum is located like a smooth one.

struct TrendScanRequest {
    double from = 0;  // the range's ends, in either order
    double to = 1;
    bool byRatio = false;  // steps of equal ratio (both ends positive)
    int steps = 1024;
    int maxDepth = 12;
    double target = 0;
    double rootTolerance = 1e-12;   // a root's q lies within this part of |target|
    double shapeTolerance = 1e-8;   // of the largest of |target| and |q| over the first points
    // The central difference's half-width, as a part of a first step: a
    // thousandth for a q exact to its last bits (the closed form); a
    // quantity solved to a looser tolerance needs a wider one, so that its
    // own error does not decide the slope's sign (continuous/ModelDesign.h).
    long double slopeStepFraction = 1e-3L;
};

struct TrendRoot {
    double at = 0;        // the value of v
    double achieved = 0;  // q there
    bool withinTolerance = false;
};

struct TrendScanOutcome {
    std::vector<TrendRoot> roots;  // in increasing order of v
    // The least and greatest q over the points of the scan (located extrema
    // among them), when any point has a value.
    bool anyPointSolved = false;
    double reachedMin = 0;
    double reachedMax = 0;
    int points = 0;    // the points of the scan: the steps' ends, the midpoints, the extrema
    int extrema = 0;   // of them, located extrema
    // Points without a value (q gave nothing), and the first one's v in the
    // order from `from` to `to`.
    int unsolvedPoints = 0;
    double firstUnsolvedAt = 0;
    // Roots whose refinement met a value of v without a quantity.
    int failedRefinements = 0;
    double firstFailedRefinementAt = 0;
    int evaluations = 0;  // calls of q, slopes and refinements among them
};

TrendScanOutcome ScanTrendForRoots(const RunQuantity& quantity, const TrendScanRequest& request);

}  // namespace vantrel
