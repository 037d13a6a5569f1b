#pragma once
#include <string>

#include "model/RunContext.h"
#include "model/RunError.h"
#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/InputTexts.h"
#include "quantities/RunFigures.h"
#include "run/InputRefusal.h"

namespace vantrel {

// A load-controlled run: the blade is pressed onto the web with a load per
// unit width, and the minimum gap is the one at which the bead's pressure
// carries that load (BladeLoad). Every evaluation is a run of a text: the
// gap v (in the run's unit) is written as ShortestText(v), put in place of
// the typed gap, and the texts are run (SolveConditions), so that the run
// of the found text, typed as the gap, gives back the same load.

// The model's range of gaps searched: from 0.1 micrometre (below the
// roughness of any web; the grid's slope ratio tan(theta) * dx / H0 is 173
// there at 60 degrees) to the bead width (beyond it the bead is no longer a
// thin film). Lengths in cm.
inline constexpr double SmallestGapCm = 1e-5;

// The search ends at a gap whose run carries the load within this part of
// it: far below the digits any output shows, and far above the grid's own
// noise in the load (the pressure solver ends with |P[0]| near 1e-12 Pa),
// so that 9 to 18 runs reach it. The load is smooth in the gap apart from
// rare jumps on short beads (docs/validation.md), where no gap may carry
// the load within it.
inline constexpr double LoadRelativeTolerance = 1e-9;

struct GapForLoadRequest {
    UnitMode unit = UnitMode::Millimetre;
    InputTexts texts;   // the six inputs as typed; the gap's text is not read
    double load = 0;    // N/m
    // How the texts are written and read, the found gap's among them.
    NumberStyle style;
};

enum class GapForLoadStatus {
    Found,         // gapText carries the load (see withinTolerance)
    NotCarried,    // no gap of the model's range carries it
    InputRefused,  // the run refuses the other inputs
    Failed,        // a run met a floating-point fault or an endless search
};

struct GapForLoadOutcome {
    GapForLoadStatus status = GapForLoadStatus::Found;
    std::string message;  // the run's refusal or error text (InputRefused, Failed)
    InputRefusal refusal;  // InputRefused: which input and why
    CalculationFault fault = CalculationFault::None;  // Failed: the fault and its likely cause
    std::string likelyCause;

    // Found: the texts of the run with the found gap in place, the gap's
    // text and value in the run's unit, and that run's figures.
    // InputRefused, Failed: the texts of the run that was refused or failed.
    InputTexts texts;
    std::string gapText;
    double gap = 0;
    RunFigures figures;
    // False when the load jumps across the requested one between two
    // neighbouring gaps; gapText is then the one whose load comes closer.
    bool withinTolerance = false;

    // The ends of the model's range in the run's unit and the loads their
    // runs carry (N/m): the largest load at the smallest gap.
    double smallestGap = 0;
    double largestGap = 0;
    double loadAtSmallestGap = 0;
    double loadAtLargestGap = 0;

    int runs = 0;  // runs of the search, the last run of the found text included
};

// Finds the gap, working in `state` (which then holds the run of the found
// text when the status is Found) with the runs' context.
GapForLoadOutcome FindGapForLoad(RunState& state, const GapForLoadRequest& request, RunContext& context);

// The gaps a load search runs over, in the run's unit: from SmallestGapCm to
// the bead width's text (the smallest gap alone when that text is no
// finite number: the search's first run then refuses it).
struct SearchedGaps {
    double smallest = 0;
    double largest = 0;
};
SearchedGaps SearchedGapsOf(const GapForLoadRequest& request);

// Whether a gap of the range carries `load`, given the loads its ends
// carry: the load falls as the gap opens, and a load that is not positive
// has no gap.
bool RangeCarries(const SearchedGaps& gaps, double load, double atSmallest, double atLargest);

// The message of a load that no gap carries, in the run's unit:
// "No gap from 0.0001 to 5 mm carries 2 N/m: the range carries 0.00163845 to 0.850313 N/m."
std::string NotCarriedText(const GapForLoadOutcome& found, UnitMode unit, double load, NumberStyle style);

// The same with a run state of its own (about 800 KB, taken once) and a
// context without a worker.
GapForLoadOutcome FindGapForLoad(const GapForLoadRequest& request);

}  // namespace vantrel
