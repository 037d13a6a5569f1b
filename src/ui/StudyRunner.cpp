/*
 * Solves a sweep on a background thread and hands its points over as they arrive. For each point
 * the visitor builds the plotted data and the finished CSV row and appends both to arrived_ under
 * mutex_; Take() empties that list. Results come in the order of completion, so each carries its
 * point number. The destructor stops the sweep and waits for it.
 */
#include "StudyRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/CsvFields.h"
#include "run/SweepRow.h"
#include "run/SweepRunner.h"

namespace vantrel {

namespace {

// Keeps the inputs as numbers for plotting; a text that gives none becomes NaN.
StudyPoint PointOf(const InputTexts& texts, NumberStyle style, const RunState& state,
                   const ConditionsOutcome& outcome) {
    StudyPoint point;
    for (int i = 0; i < InputFieldCount; ++i) {
        const std::optional<long double> value = ParseNumber(texts[i], style);
        const double stored = value ? static_cast<double>(*value) : std::numeric_limits<double>::quiet_NaN();
        // A long double can exceed the range of double: 1e400 would be stored as infinity, and
        // becomes NaN instead.
        point.inputs[i] = std::isfinite(stored) ? stored : std::numeric_limits<double>::quiet_NaN();
    }
    switch (outcome.status) {
        case ConditionsStatus::Solved:
            point.status = StudyStatus::Solved;
            point.figures = FiguresOf(state);
            break;
        case ConditionsStatus::InputRefused: point.status = StudyStatus::Refused; break;
        case ConditionsStatus::Failed:
            // A bead wholly on the land: P/Pmax has no value, but the
            // figures are exact (Hp = H0 / 2, no pressure, no load).
            if (outcome.failedOnlyInPressureRatio) {
                point.status = StudyStatus::Solved;
                point.figures = FiguresOf(state);
                // Leaves before the message is copied, so that a point counted as solved carries
                // no failure text.
                return point;
            }
            point.status = StudyStatus::Failed;
            break;
    }
    point.message = QString::fromStdString(outcome.message);
    return point;
}

}  // namespace

StudyRunner::StudyRunner(std::shared_ptr<const SweepGrid> grid, UnitMode unit, NumberStyle style, unsigned workers,
                         PointReady pointReady)
    : grid_(std::move(grid)) {
    // Zero asks for a default that leaves one core to the window: 8 cores give 7 workers.
    // hardware_concurrency() may return 0 when it cannot tell, which gives 1.
    if (workers == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        workers = cores > 1 ? cores - 1 : 1;
    }
    thread_ = std::thread([this, unit, style, workers, pointReady = std::move(pointReady)] {
        const SweepPointVisitor visit = [this, unit, style, &pointReady](std::uint64_t point, const InputTexts& texts,
                                                                         const RunState& state,
                                                                         const ConditionsOutcome& outcome) {
            Result result;
            result.point = point;
            result.data = PointOf(texts, style, state, outcome);
            AppendSweepRow(state, unit, texts, style, outcome, result.row);
            result.row += CsvLineEnd;
            // Called on a sweep thread, outside the lock and before the result is in arrived_: a
            // receiver cannot count on finding the point in Take() yet.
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
        // Set last, after a failure too: whoever sees it true and then calls Take() misses
        // nothing.
        finished_ = true;
    });
}

StudyRunner::~StudyRunner() {
    // Must precede the join, which would otherwise wait for the whole sweep.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

std::vector<StudyRunner::Result> StudyRunner::Take() {
    std::vector<Result> taken;
    const std::lock_guard<std::mutex> lock(mutex_);
    // The swap keeps the lock short; the sweep's threads wait on the same mutex.
    taken.swap(arrived_);
    return taken;
}

}  // namespace vantrel
