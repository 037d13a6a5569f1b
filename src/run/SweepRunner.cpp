#include "run/SweepRunner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "report/CsvFields.h"
#include "run/SolveConditions.h"
#include "run/SweepRow.h"

namespace vantrel {

namespace {

// Points are handed out in blocks, so that threads meet at the lock only
// once per block; a block holds at most this many points.
constexpr std::uint64_t MaxBlockSize = 16;

// Workers may run this many blocks per worker ahead of the writer. The rows
// waiting to be written stay few however large the sweep, and one slow
// point holds the others back only that far.
constexpr std::uint64_t BlocksAheadPerWorker = 4;

// A stop request comes from a signal handler, which cannot wake a waiting
// thread; waiting threads look at it this often.
constexpr std::chrono::milliseconds StopPollInterval{50};

// Makes what a point leaves behind: its CSV row, or a visit.
using PointRecorder = std::function<void(std::uint64_t point, const InputTexts& texts, const RunState& state,
                                         const ConditionsOutcome& outcome, std::string& rows)>;

struct Block {
    std::string rows;
    std::uint64_t count = 0;
    bool complete = false;
    std::uint64_t solved = 0, refused = 0, failed = 0;
};

class Sweep {
public:
    Sweep(const SweepGrid& grid, std::uint64_t first, std::uint64_t count, UnitMode unit, NumberStyle style,
          const std::atomic<bool>& stop, const PointRecorder& record, unsigned workers)
        : grid_(grid), first_(first), count_(count), unit_(unit), style_(style), record_(record), stop_(stop),
          workers_(workers) {
        const std::uint64_t points = count;
        // Small grids get small blocks, so that every worker has a share.
        blockSize_ = std::clamp<std::uint64_t>(points / (workers_ * BlocksAheadPerWorker), 1, MaxBlockSize);
        blockCount_ = (points + blockSize_ - 1) / blockSize_;
        window_ = workers_ * BlocksAheadPerWorker;
    }

    SweepResult Run(const SweepRowSink& sink) {
        const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(workers_, blockCount_));
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++running_;
            }
            try {
                pool.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                // A thread or memory limit: the sweep goes on with the
                // threads it has, or on this one (WriteInOrder).
                std::lock_guard<std::mutex> lock(mutex_);
                --running_;
                break;
            }
        }
        SweepResult result;
        std::exception_ptr sinkFailure;
        try {
            WriteInOrder(sink, result);
        } catch (...) {
            sinkFailure = std::current_exception();
        }
        // Workers still waiting for the writer must not wait for ever.
        halt_ = true;
        for (std::thread& thread : pool) thread.join();
        if (sinkFailure) std::rethrow_exception(sinkFailure);
        if (workerFailure_) std::rethrow_exception(workerFailure_);
        result.complete = result.rowsWritten == count_;
        return result;
    }

private:
    bool Stopping() const { return stop_.load(std::memory_order_relaxed) || halt_.load(std::memory_order_relaxed); }

    void Work() {
        try {
            // About 800 KB: one per worker for the whole sweep. A worker
            // that cannot have one leaves its share to the others, before
            // it has taken any block.
            std::unique_ptr<RunState> state;
            try {
                state = std::make_unique<RunState>();
            } catch (const std::bad_alloc&) {
            }
            while (state && !Stopping()) {
                const std::uint64_t b = nextBlock_.fetch_add(1);
                if (b >= blockCount_) break;
                if (!WaitForWindow(b)) break;
                Block block = Compute(*state, b);
                const bool complete = block.complete;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    finished_.emplace(b, std::move(block));
                }
                changed_.notify_all();
                if (!complete) break;
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!workerFailure_) workerFailure_ = std::current_exception();
            halt_ = true;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        changed_.notify_all();
    }

    // False when the sweep stops before block b may start.
    bool WaitForWindow(std::uint64_t b) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (b >= nextToWrite_ + window_) {
            if (Stopping()) return false;
            changed_.wait_for(lock, StopPollInterval);
        }
        return !Stopping();
    }

    Block Compute(RunState& state, std::uint64_t b) {
        Block block;
        const std::uint64_t first = first_ + b * blockSize_;
        const std::uint64_t end = std::min(first + blockSize_, first_ + count_);
        for (std::uint64_t point = first; point < end && !Stopping(); ++point) {
            const InputTexts texts = grid_.PointTexts(point);
            const ConditionsOutcome outcome = SolveConditions(state, unit_, texts, style_, oneThread_);
            record_(point, texts, state, outcome, block.rows);
            ++block.count;
            switch (outcome.status) {
                case ConditionsStatus::Solved: ++block.solved; break;
                case ConditionsStatus::InputRefused: ++block.refused; break;
                case ConditionsStatus::Failed: ++block.failed; break;
            }
        }
        block.complete = block.count == end - first;
        return block;
    }

    // Hands the blocks to the sink in order, up to the first block that is
    // missing once every worker has ended, or that is incomplete.
    void WriteInOrder(const SweepRowSink& sink, SweepResult& result) {
        for (std::uint64_t b = 0; b < blockCount_; ++b) {
            Block block;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return finished_.count(b) != 0 || running_ == 0; });
                const auto found = finished_.find(b);
                if (found != finished_.end()) {
                    block = std::move(found->second);
                    finished_.erase(found);
                } else if (Stopping()) {
                    return;
                }
                // Otherwise no worker is left and none took block b (a
                // block once taken is always handed in): this thread
                // computes it.
            }
            if (!block.complete && block.count == 0 && !Stopping()) {
                if (!ownState_) ownState_ = std::make_unique<RunState>();
                block = Compute(*ownState_, b);
            }
            if (block.count > 0) {
                result.rowsWritten += block.count;
                result.solved += block.solved;
                result.refused += block.refused;
                result.failed += block.failed;
                sink(block.rows, result.rowsWritten);
            }
            if (!block.complete) return;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                nextToWrite_ = b + 1;
            }
            changed_.notify_all();
        }
    }

    const SweepGrid& grid_;
    const std::uint64_t first_;
    const std::uint64_t count_;
    const UnitMode unit_;
    const NumberStyle style_;
    const PointRecorder& record_;
    // The sweep's threads fill the machine: its runs hand nothing on.
    RunContext oneThread_;
    const std::atomic<bool>& stop_;
    const unsigned workers_;
    std::uint64_t blockSize_ = 1;
    std::uint64_t blockCount_ = 0;
    std::uint64_t window_ = 1;

    std::atomic<std::uint64_t> nextBlock_{0};
    std::atomic<bool> halt_{false};  // the writer or a worker ended the sweep

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint64_t, Block> finished_;  // blocks waiting for the writer
    std::uint64_t nextToWrite_ = 0;
    unsigned running_ = 0;
    std::exception_ptr workerFailure_;
    std::unique_ptr<RunState> ownState_;  // for blocks no worker is left to compute
};

}  // namespace

SweepResult RunSweep(const SweepGrid& grid, UnitMode unit, NumberStyle style, const std::atomic<bool>& stop,
                     const SweepRowSink& sink, unsigned workers) {
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    const PointRecorder row = [unit, style](std::uint64_t, const InputTexts& texts, const RunState& state,
                                            const ConditionsOutcome& outcome, std::string& rows) {
        AppendSweepRow(state, unit, texts, style, outcome, rows);
        rows += CsvLineEnd;
    };
    Sweep sweep(grid, 0, grid.PointCount(), unit, style, stop, row, workers);
    return sweep.Run(sink);
}

SweepResult VisitSweep(const SweepGrid& grid, std::uint64_t first, std::uint64_t count, UnitMode unit,
                       NumberStyle style, const std::atomic<bool>& stop, const SweepPointVisitor& visit,
                       unsigned workers) {
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    if (first > grid.PointCount()) first = grid.PointCount();
    count = std::min(count, grid.PointCount() - first);
    const PointRecorder visitPoint = [&visit](std::uint64_t point, const InputTexts& texts, const RunState& state,
                                              const ConditionsOutcome& outcome, std::string&) {
        visit(point, texts, state, outcome);
    };
    Sweep sweep(grid, first, count, unit, style, stop, visitPoint, workers);
    return sweep.Run([](std::string_view, std::uint64_t) {});
}

}  // namespace vantrel
