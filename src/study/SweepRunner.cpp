#include "study/SweepRunner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/WorkerThreads.h"
#include "report/CsvFields.h"
#include "run/SolveConditions.h"
#include "study/SweepPointUnderLoad.h"
#include "study/SweepRow.h"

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

// Stack a run takes at most, with room to spare: the deepest (6,000 nodes)
// takes about 270 KB in an optimised build.
constexpr std::size_t RunStackDepth = 384 * 1024;

// The calling thread's stack grows as its runs need it. Under an
// address-space limit the workers' stacks may leave no room for that by the
// time this thread runs a point, and a stack that cannot grow ends the
// process (SIGSEGV) where a heap allocation would throw. So the depth a run
// needs is taken now, before any worker starts: a stack keeps its size.
[[gnu::noinline]] void TakeStackForRuns() {
    char depth[RunStackDepth];
    volatile char* const page = depth;  // writes the compiler must keep
    for (std::size_t at = RunStackDepth; at > 0; at -= 4096) page[at - 1] = 0;
}

// Makes what a point leaves behind: its CSV row, or a visit. `asked` are
// the point's texts in the grid, `texts` those it ran: they differ under a
// load, where the grid's gap text is the load asked.
using PointRecorder =
    std::function<void(std::uint64_t point, const InputTexts& asked, const InputTexts& texts, const RunState& state,
                       const ConditionsOutcome& outcome, std::string& rows)>;

// What the writer finds in a block's slot.
enum class BlockState {
    Waiting,    // not handed in yet
    Done,       // every point has its row
    Stopped,    // the sweep stopped before its last point
    Abandoned,  // its worker ran out of memory: the points after `count` are left
};

struct Block {
    std::string rows;  // kept between blocks, so that its memory is reused
    std::uint64_t count = 0;  // points done, from the block's first, each with its whole row
    BlockState state = BlockState::Waiting;
    std::uint64_t solved = 0, refused = 0, failed = 0, notCarried = 0;
};

class Sweep {
public:
    Sweep(const SweepGrid& grid, std::uint64_t first, std::uint64_t count, UnitMode unit, NumberStyle style,
          const std::atomic<bool>& stop, const PointRecorder& record, unsigned workers, const SweepLoad& load)
        : grid_(grid), first_(first), count_(count), unit_(unit), style_(style), load_(load), record_(record),
          stop_(stop), workers_(workers) {
        const std::uint64_t points = count;
        // Small grids get small blocks, so that every worker has a share.
        blockSize_ = std::clamp<std::uint64_t>(points / (workers_ * BlocksAheadPerWorker), 1, MaxBlockSize);
        blockCount_ = (points + blockSize_ - 1) / blockSize_;
        window_ = workers_ * BlocksAheadPerWorker;
    }

    SweepResult Run(const SweepRowSink& sink) {
        // Block b waits for the writer in slot b % window_: workers never
        // run further ahead, so a slot is free again before it is reused.
        slots_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(window_, blockCount_)));
        // This thread's own stack and run state come first: with them the
        // sweep can always go on here, whatever the workers get.
        TakeStackForRuns();
        ownState_ = std::make_unique<RunState>();
        ThreadGroup pool;
        const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(workers_, blockCount_));
        // A thread or memory limit: the sweep goes on with the threads it
        // has, or on this one (WriteInOrder).
        for (unsigned t = 0; t < threads; ++t) {
            // A worker's run state is taken here, before its thread, so
            // that a worker once started has the memory it runs in.
            // Through RunState's own allocation, which gives zeroed memory.
            std::shared_ptr<RunState> state;
            try {
                state = std::make_unique<RunState>();
            } catch (const std::bad_alloc&) {
                break;
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++running_;
            }
            if (!pool.Start([this, state] { Work(*state); })) {
                std::lock_guard<std::mutex> lock(mutex_);
                --running_;
                break;
            }
        }
        SweepResult result;
        std::exception_ptr writerFailure;
        try {
            WriteInOrder(sink, result);
        } catch (...) {
            // A failed write, or no memory left for this thread's points.
            writerFailure = std::current_exception();
        }
        // Workers still waiting for the writer must not wait for ever.
        halt_ = true;
        pool.Join();
        if (writerFailure) std::rethrow_exception(writerFailure);
        if (workerFailure_) std::rethrow_exception(workerFailure_);
        result.complete = result.rowsWritten == count_;
        return result;
    }

private:
    bool Stopping() const { return stop_.load(std::memory_order_relaxed) || halt_.load(std::memory_order_relaxed); }

    void Work(RunState& state) {
        try {
            while (!Stopping()) {
                const std::uint64_t b = nextBlock_.fetch_add(1);
                if (b >= blockCount_) break;
                if (!WaitForWindow(b)) break;
                Block& block = SlotOf(b);
                bool outOfMemory = false;
                try {
                    Compute(state, b, block);
                } catch (const std::bad_alloc&) {
                    // The rows of the points done stand; the writer does
                    // the rest of the block on its own thread. This worker
                    // ends, leaving what memory it holds to the others.
                    outOfMemory = true;
                }
                const BlockState handedIn = outOfMemory         ? BlockState::Abandoned
                                            : IsWhole(b, block) ? BlockState::Done
                                                                : BlockState::Stopped;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    block.state = handedIn;
                }
                changed_.notify_all();
                if (handedIn != BlockState::Done) break;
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

    Block& SlotOf(std::uint64_t b) { return slots_[static_cast<std::size_t>(b % slots_.size())]; }

    std::uint64_t PointsOf(std::uint64_t b) const {
        return std::min(blockSize_, count_ - b * blockSize_);
    }

    bool IsWhole(std::uint64_t b, const Block& block) const { return block.count == PointsOf(b); }

    // Runs the points of block b after those it has done already. Throws
    // std::bad_alloc when memory runs out: the block then holds the rows
    // of the points done before, each whole.
    void Compute(RunState& state, std::uint64_t b, Block& block) {
        const std::uint64_t first = first_ + b * blockSize_;
        const std::uint64_t end = first + PointsOf(b);
        for (std::uint64_t point = first + block.count; point < end && !Stopping(); ++point) {
            const std::size_t rowsBefore = block.rows.size();
            ConditionsOutcome outcome;
            bool notCarried = false;
            try {
                const InputTexts asked = grid_.PointTexts(point);
                if (load_.given) {
                    SweepPointUnderLoad loaded = SolveUnderLoad(state, unit_, asked, style_, load_.on, oneThread_);
                    outcome = std::move(loaded.outcome);
                    notCarried = loaded.notCarried;
                    record_(point, asked, loaded.texts, state, outcome, block.rows);
                } else {
                    outcome = SolveConditions(state, unit_, asked, style_, oneThread_, ProfileUse::FiguresOnly);
                    record_(point, asked, asked, state, outcome, block.rows);
                }
            } catch (const std::bad_alloc&) {
                block.rows.resize(rowsBefore);  // no part of a row
                throw;
            }
            ++block.count;
            if (notCarried) ++block.notCarried;
            switch (outcome.status) {
                case ConditionsStatus::Solved: ++block.solved; break;
                case ConditionsStatus::InputRefused: ++block.refused; break;
                case ConditionsStatus::Failed: ++block.failed; break;
            }
        }
    }

    // Hands the blocks to the sink in order, up to the first block that is
    // missing once every worker has ended, or that is incomplete. A block
    // that no worker is left to run, or that its worker left for want of
    // memory, is run here; a std::bad_alloc here ends the sweep.
    void WriteInOrder(const SweepRowSink& sink, SweepResult& result) {
        for (std::uint64_t b = 0; b < blockCount_; ++b) {
            Block& block = SlotOf(b);
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return block.state != BlockState::Waiting || running_ == 0; });
                // Waiting with no worker left: none took block b (a block
                // once taken is always handed in), unless the sweep stops.
                if (block.state == BlockState::Waiting && Stopping()) return;
            }
            if (block.state == BlockState::Waiting || block.state == BlockState::Abandoned) {
                if (!Stopping()) Compute(*ownState_, b, block);
            }
            if (block.count > 0) {
                result.rowsWritten += block.count;
                result.solved += block.solved;
                result.refused += block.refused;
                result.failed += block.failed;
                result.notCarried += block.notCarried;
                sink(block.rows, result.rowsWritten);
            }
            if (!IsWhole(b, block)) return;
            block.rows.clear();
            block.count = block.solved = block.refused = block.failed = block.notCarried = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                block.state = BlockState::Waiting;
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
    const SweepLoad load_;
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
    // Blocks being run or waiting for the writer. A slot's rows and counts
    // belong to the thread that runs its block until its state leaves
    // Waiting, then to the writer; the state changes under mutex_.
    std::vector<Block> slots_;
    std::uint64_t nextToWrite_ = 0;
    unsigned running_ = 0;
    std::exception_ptr workerFailure_;
    std::unique_ptr<RunState> ownState_;  // for blocks no worker is left to compute
};

}  // namespace

SweepResult RunSweep(const SweepGrid& grid, UnitMode unit, NumberStyle style, const std::atomic<bool>& stop,
                     const SweepRowSink& sink, unsigned workers, const ColourProperties& colour,
                     const SweepLoad& load, const SweepRowTail& tail) {
    if (workers == 0) workers = OnePerCore();
    const bool underLoad = load.given;
    const PointRecorder row = [unit, style, colour, underLoad, &tail](std::uint64_t point, const InputTexts& asked,
                                                                      const InputTexts& texts, const RunState& state,
                                                                      const ConditionsOutcome& outcome,
                                                                      std::string& rows) {
        const std::string* loadAsked = underLoad ? &asked[static_cast<int>(InputField::MinimumGap)] : nullptr;
        AppendSweepRow(state, unit, texts, style, outcome, rows, colour, loadAsked);
        // The models run at the texts the grid ran: under a load, the found gap's.
        if (tail) tail(point, texts, rows);
        rows += CsvLineEnd;
    };
    Sweep sweep(grid, 0, grid.PointCount(), unit, style, stop, row, workers, load);
    return sweep.Run(sink);
}

SweepResult VisitSweep(const SweepGrid& grid, std::uint64_t first, std::uint64_t count, UnitMode unit,
                       NumberStyle style, const std::atomic<bool>& stop, const SweepPointVisitor& visit,
                       unsigned workers, const SweepLoad& load) {
    if (workers == 0) workers = OnePerCore();
    if (first > grid.PointCount()) first = grid.PointCount();
    count = std::min(count, grid.PointCount() - first);
    const PointRecorder visitPoint = [&visit](std::uint64_t point, const InputTexts&, const InputTexts& texts,
                                              const RunState& state, const ConditionsOutcome& outcome, std::string&) {
        visit(point, texts, state, outcome);
    };
    Sweep sweep(grid, first, count, unit, style, stop, visitPoint, workers, load);
    return sweep.Run([](std::string_view, std::uint64_t) {});
}

}  // namespace vantrel
