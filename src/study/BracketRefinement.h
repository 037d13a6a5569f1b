#pragma once
#include <functional>
#include <optional>

namespace vantrel {

// A quantity of a run as a function of one input value v: the run of v's
// text, or nothing when that run is refused or fails.
using RunQuantity = std::function<std::optional<double>(double v)>;

struct RefinedPoint {
    double at = 0;                 // the value whose run comes closest to the target
    double achieved = 0;           // the quantity of that run
    bool withinTolerance = false;  // |achieved - target| <= tolerance * |target|
    bool failed = false;           // a run inside the bracket was refused or failed
    int runs = 0;                  // runs made here (the ends are not counted)
};

// Refines a bracket [a, b] (a < b) whose ends give quantities qa and qb on
// either side of the target with Boost.Math's toms748_solve. It stops at a
// run within `relativeTolerance` of the target, or when a and b are
// neighbouring doubles: a quantity that jumps across the target there (the
// grid's values are piecewise smooth) has no closer value, and the nearer
// end is returned with withinTolerance false.
// `byRatio` (for 0 < a) searches in log v, for brackets that span decades
// (the gap under a load runs from 0.1 micrometre to the bead width); the
// values run are still doubles v and the ends a and b exactly.
RefinedPoint RefineBracket(const RunQuantity& quantity, double target, double relativeTolerance, double a,
                           double qa, double b, double qb, bool byRatio = false);

}  // namespace vantrel
