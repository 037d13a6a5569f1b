#pragma once

namespace vantrel {

// L / NodeSpacing at working precision, rounded to the nearest integer with
// halves to even. Kept as a long double so that a width far outside the
// arrays can be refused before it is converted to an index.
long double NodeCountQuotient(double L);

// The node count of a bead width whose quotient lies in the arrays' range.
int NodeCount(double L);

// x[i] = L - (N - i) * NodeSpacing: the grid is anchored at the blade exit.
double NodePosition(double L, int N, int i);

}  // namespace vantrel
