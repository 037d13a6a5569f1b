#pragma once
#include "model/RunState.h"

namespace vantrel {

// L / NodeSpacing at working precision, rounded to the nearest integer with
// halves to even. Kept as a long double so that a width far outside the
// arrays can be refused before it is converted to an index.
long double NodeCountQuotient(double L);

// The node count of a bead width whose quotient lies in the arrays' range.
int NodeCount(double L);

// x[i] = L - (N - i) * NodeSpacing: the grid is anchored at the blade exit.
// Inline: the layouts of a run form it at every node.
inline double NodePosition(double L, int N, int i) {
    return static_cast<double>(static_cast<long double>(L) - static_cast<long double>(N - i) * NodeSpacing);
}

}  // namespace vantrel
