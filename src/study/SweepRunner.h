#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "quantities/ColourInputs.h"
#include "run/SolveConditions.h"
#include "study/SolveOn.h"
#include "study/SweepGrid.h"

namespace vantrel {

// Receives finished rows in input order, whole lines ended by CR LF, and
// the number of rows handed over so far (these included). May throw to
// end the sweep (a write error); RunSweep passes the error on.
using SweepRowSink = std::function<void(std::string_view rows, std::uint64_t rowsSoFar)>;

struct SweepResult {
    std::uint64_t rowsWritten = 0;
    bool complete = false;  // every point of the grid has its row
    // Of the rows written: solved, refused, and failed (a fault or a search
    // that did not end).
    std::uint64_t solved = 0;
    std::uint64_t refused = 0;
    std::uint64_t failed = 0;
    // Of the refused rows, under a load: those whose load no gap carries.
    std::uint64_t notCarried = 0;
};

// A sweep under a blade load: the grid's gap axis holds the loads asked
// (N/m), as a load takes the gap's place, and every point runs at the gap
// that carries its load, found on `on` (SolveUnderLoad). Its rows hold the
// found gap's text as the gap and the load asked beside the figures.
struct SweepLoad {
    bool given = false;
    SolveOn on = SolveOn::Continuous;
};

// Appends what a caller adds to a point's row after the grid's columns
// (a continuous model's, solved for the point): called on the sweep's
// threads, once for each point, with the row so far, its ",".
using SweepRowTail = std::function<void(std::uint64_t point, const InputTexts& texts, std::string& row)>;

// Computes every point of the grid (SolveConditions, its texts read in
// `style`) on `workers` threads (0: one per core), each with a run state
// of its own and no worker of its own, and hands the rows
// to `sink` in input order. Once `stop` is set no further point starts: the
// sink has then received the rows of the first points without a gap, and
// nothing else. A refused or faulted point is a row like any other. When
// the system gives fewer threads (or less memory for their run states) than
// asked, the sweep goes on with those it has, or on the calling thread; a
// worker that runs out of memory leaves the rest of its block to the
// calling thread. Throws std::bad_alloc when the calling thread itself runs
// out of memory: the sink has then received whole rows of the first points
// without a gap, as after a stop. The rows' coat weights are those of
// `colour`, the same for every point; `tail`, when given, adds its
// columns to each row.
SweepResult RunSweep(const SweepGrid& grid, UnitMode unit, NumberStyle style, const std::atomic<bool>& stop,
                     const SweepRowSink& sink, unsigned workers = 0, const ColourProperties& colour = {},
                     const SweepLoad& load = {}, const SweepRowTail& tail = {});

// Called on the sweep's threads once for each point, just after its run:
// the point's index in the grid, its texts, the run state that holds its
// results and the outcome. Calls for different points may go at once.
// Under a load the texts are those the point ran, the found gap's text in
// place of the load (empty when no gap was found); the load asked is the
// grid's text of the point's gap axis.
using SweepPointVisitor = std::function<void(std::uint64_t point, const InputTexts& texts, const RunState& state,
                                             const ConditionsOutcome& outcome)>;

// Runs the `count` points of the grid from index `first` as RunSweep runs
// the whole grid, handing each point to `visit` instead of making its row:
// for callers that keep numbers rather than text, and that cut a grid into
// parts. rowsWritten counts the points visited from `first` without a gap.
// A point is visited once, but for a visit that throws std::bad_alloc on a
// worker: the point is then visited again on the calling thread, where a
// std::bad_alloc ends the sweep.
SweepResult VisitSweep(const SweepGrid& grid, std::uint64_t first, std::uint64_t count, UnitMode unit,
                       NumberStyle style, const std::atomic<bool>& stop, const SweepPointVisitor& visit,
                       unsigned workers = 0, const SweepLoad& load = {});

}  // namespace vantrel
