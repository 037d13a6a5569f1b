#pragma once
#include <functional>
#include <vector>

namespace vantrel::physics {

// The gap between web and blade along the bead, for the continuous solver:
// x runs from the upstream end of the bead (0) to the blade exit (length),
// in cm, and height(x) > 0 is the gap there in cm. breaks lists the
// positions inside (0, length) where the gap or its slope jumps (the ends of
// a land, say): the quadrature is split there, so that every piece it
// integrates is smooth.
struct GapProfile {
    long double length = 0;
    std::function<long double(long double)> height;
    std::vector<long double> breaks;
};

// The pieces of the bead between its ends and its breaks, in order:
// {0, b1, ..., length}, breaks outside (0, length) left out.
std::vector<long double> GapPieceEnds(const GapProfile& gap);

// Refuses a gap without a positive length or a height function, or with a
// height that is not positive and finite at the ends and breaks.
void CheckGapProfile(const GapProfile& gap);

}  // namespace vantrel::physics
