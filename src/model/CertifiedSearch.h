#pragma once
// The shooting search that leaves undone the passes whose decision is
// already certain. Most bracketing passes matter only through the sign of
// P[0] (and of P[1]), and a pass lies within a rigorous bound of its
// straight-line model (PassModel, docs/pass-bound.md), so the search takes
// their decision from the model. It forms every trial gradient, Q and Hp
// exactly as the plain search does, with the same fault tests, and does
// exactly every pass whose values are read: the last pass of each sign
// before the crossing and the crossing pass (side by side), an uncertain
// pass, the pass that ends the search and every regula-falsi pass.
#include "model/RunState.h"
#include "model/ShootingSearch.h"

namespace vantrel {

// Told of every decision of a search, for a test or a benchmark that
// follows its course; a run follows nothing.
class SearchLog {
public:
    // The decision on the trial gradient D with product thickness Hp;
    // `known` is false when it came from the model, not from a pass done.
    virtual void Decided(double D, double Hp, shooting::Decision decision, bool known) = 0;
    // A pass was integrated (each of passes worked side by side counts).
    virtual void Integrated(double Hp) = 0;
    // The search gave up leaving passes undone and starts again with
    // every pass done; its decisions follow again from the first.
    virtual void StartedAgain() = 0;

protected:
    ~SearchLog() = default;
};

// What a test may change in the search.
struct SearchSeams {
    // Widens the margin of a certain decision by this factor (> 1 makes
    // the passes near the crossing uncertain, so that they are done).
    long double marginScale = 1;
    SearchLog* log = nullptr;
};

// The search with certain passes left undone, on state's parameters.
// Throws, as the plain search would, what the node count, the shooting
// step and the first flux relation raise. After those it gives up and
// returns false, with the fault flags clear, whenever anything would
// differ from the plain search: a fault flag or error of any kind, a
// degenerate input (no usable model, a first pass that might overflow), a
// bracketing that has not changed sign within a bounded number of steps.
// The caller then does the whole search again with every pass done, which
// writes everything this one wrote, and meets the fault where the plain
// search does. Returns true when the search ended, with every value the
// plain search leaves. Takes about 100 KB of stack (the grid laid out
// aside, a profile done beside the run's own), given back before the
// caller does the search again.
bool CertifiedSearch(RunState& state, int maxBracketingSteps, const SearchSeams& seams);

// Bracketing steps the certified search makes before it gives up: a valid
// input crosses within about 150.
inline constexpr int CertifiedLookAhead = 4096;

}  // namespace vantrel
