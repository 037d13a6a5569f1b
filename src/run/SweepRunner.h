#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

#include "model/RunState.h"
#include "numbertext/NumberText.h"
#include "run/SweepGrid.h"

namespace vantrel {

// Receives finished rows in input order, whole lines ended by CR LF, and
// the number of rows handed over so far (these included). May throw to
// end the sweep (a write error); RunSweep passes the error on.
using SweepRowSink = std::function<void(std::string_view rows, std::uint64_t rowsSoFar)>;

struct SweepResult {
    std::uint64_t rowsWritten = 0;
    bool complete = false;  // every point of the grid has its row
};

// Computes every point of the grid (SolveConditions, its texts read in
// `style`) on `workers` threads (0: one per core), each with a run state
// of its own and no worker of its own, and hands the rows
// to `sink` in input order. Once `stop` is set no further point starts: the
// sink has then received the rows of the first points without a gap, and
// nothing else. A refused or faulted point is a row like any other.
SweepResult RunSweep(const SweepGrid& grid, UnitMode unit, NumberStyle style, const std::atomic<bool>& stop,
                     const SweepRowSink& sink, unsigned workers = 0);

}  // namespace vantrel
