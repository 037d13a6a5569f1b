/*
 * Runs a sweep on background threads and hands its points over through one list. Each worker
 * builds a point's result on its own, then appends it under the mutex; the caller empties the list
 * with Take(). Two atomic flags carry the rest: one asks the sweep to stop, the other tells that
 * it has ended.
 */
#include "study/LiveStudy.h"

#include <system_error>

#include "report/CsvFields.h"
#include "study/SweepRow.h"
#include "study/SweepRunner.h"

namespace vantrel {

LiveStudy::LiveStudy(std::shared_ptr<const SweepGrid> grid, UnitMode unit, NumberStyle style, unsigned workers,
                     PointReady pointReady, const ColourProperties& colour, PointTail tail)
    : grid_(std::move(grid)) {
    if (workers == 0) {
        // All cores but one, which the caller keeps.
        const unsigned cores = OnePerCore();
        workers = cores > 1 ? cores - 1 : 1;
    }
    const bool started = thread_.Start([this, unit, style, workers, pointReady = std::move(pointReady), colour,
                                          tail = std::move(tail)] {
        // Runs on the sweep's threads, so the result is built locally and the lock covers only the
        // append. The references point into the thread's own closure, which outlives the sweep.
        const SweepPointVisitor visit = [this, unit, style, &pointReady, &colour, &tail](
                                            std::uint64_t point, const InputTexts& texts, const RunState& state,
                                            const ConditionsOutcome& outcome) {
            Result result;
            result.point = point;
            result.data = StudyPointOf(texts, style, state, outcome, colour);
            AppendSweepRow(state, unit, texts, style, outcome, result.row, colour);
            if (tail) tail(point, texts, result.data, result.row);
            result.row += CsvLineEnd;
            if (pointReady) pointReady(point);
            const std::lock_guard<std::mutex> lock(mutex_);
            arrived_.push_back(std::move(result));
        };
        try {
            VisitSweep(*grid_, 0, grid_->PointCount(), unit, style, stop_, visit, workers);
        } catch (...) {
            // Only a failure to allocate can leave a sweep: the points that
            // arrived stand, the others stay pending.
        }
        // Set after the last append: a caller that sees true and then calls Take() misses nothing.
        finished_ = true;
    });
    if (!started) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

LiveStudy::~LiveStudy() {
    // Before the join, which would otherwise wait for the whole grid.
    stop_ = true;
    thread_.Join();
}

std::vector<LiveStudy::Result> LiveStudy::Take() {
    std::vector<Result> taken;
    const std::lock_guard<std::mutex> lock(mutex_);
    taken.swap(arrived_);
    return taken;
}

}  // namespace vantrel
