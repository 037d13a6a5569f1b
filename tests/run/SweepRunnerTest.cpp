#include "study/SweepRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationRefusal.h"
#include "DefaultRun.h"
#include "Styles.h"
#include "report/CsvFields.h"
#include "run/SolveConditions.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

SweepGrid Grid(const std::array<const char*, InputFieldCount>& definitions) {
    std::array<SweepAxis, InputFieldCount> axes;
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::Parse("--input", definitions[f], test::Dot);
    return SweepGrid(std::move(axes));
}

// 2 x 3 x 2 x 5 = 60 cheap points (grids of 50 to 100 nodes) with refused
// (95 degrees) and faulting (zero gap) ones among them.
SweepGrid SmallGrid() { return Grid({"0.5,1", "0.02;0;0.03", "0.1", "60,95", "500:2500:500", "0.005"}); }

// 600 points: far more than the workers may run ahead of the writer, so a
// stop after the first rows always leaves points unsolved.
SweepGrid LargerGrid() {
    return Grid({"0.5,1", "0.02;0;0.03", "0.1", "60,95", "500:2500:500", "0.005:0.05:0.005"});
}

// The rows the sweep must produce: each point solved on its own, in order.
std::string SequentialRows(const SweepGrid& grid, UnitMode unit) {
    auto state = std::make_unique<RunState>();
    std::string rows;
    for (std::uint64_t i = 0; i < grid.PointCount(); ++i) {
        const InputTexts texts = grid.PointTexts(i);
        const ConditionsOutcome outcome = SolveConditions(*state, unit, texts, test::Dot, test::OneThread());
        AppendSweepRow(*state, unit, texts, test::Dot, outcome, rows);
        rows += CsvLineEnd;
    }
    return rows;
}

struct Collected {
    std::string rows;
    std::uint64_t deliveries = 0;
};

SweepRowSink Collect(Collected& into) {
    return [&into](std::string_view rows, std::uint64_t rowsSoFar) {
        into.rows += rows;
        ++into.deliveries;
        // The count handed over matches the whole lines received so far.
        std::uint64_t lines = 0;
        for (std::size_t at = into.rows.find(CsvLineEnd); at != std::string::npos;
             at = into.rows.find(CsvLineEnd, at + 2)) {
            ++lines;
        }
        EXPECT_EQ(rowsSoFar, lines);
    };
}

TEST(SweepRunner, RowsComeInInputOrderWhateverTheNumberOfWorkers) {
    const SweepGrid grid = SmallGrid();
    const std::string expected = SequentialRows(grid, UnitMode::Millimetre);
    const std::atomic<bool> stop{false};
    for (unsigned workers : {1u, 2u, 5u}) {
        Collected collected;
        const SweepResult result = RunSweep(grid, UnitMode::Millimetre, test::Dot, stop, Collect(collected), workers);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.rowsWritten, grid.PointCount());
        EXPECT_EQ(collected.rows, expected) << workers << " workers";
    }
    EXPECT_NE(expected.find("\"Input data is not proper, try again!\""), std::string::npos);
    EXPECT_NE(expected.find("0 による浮動小数点数除算"), std::string::npos);
}

TEST(SweepRunner, AStopLeavesTheFirstRowsWithoutAGap) {
    const SweepGrid grid = LargerGrid();
    const std::string all = SequentialRows(grid, UnitMode::Centimetre);
    std::atomic<bool> stop{false};
    Collected collected;
    auto collect = Collect(collected);
    const SweepResult result = RunSweep(grid, UnitMode::Centimetre, test::Dot, stop,
                                        [&](std::string_view rows, std::uint64_t rowsSoFar) {
                                            collect(rows, rowsSoFar);
                                            stop = true;  // as Ctrl+C after the first rows
                                        },
                                        3);
    EXPECT_FALSE(result.complete);
    EXPECT_GT(result.rowsWritten, 0u);
    EXPECT_LT(result.rowsWritten, grid.PointCount());
    EXPECT_EQ(collected.rows, all.substr(0, collected.rows.size()));
    EXPECT_EQ(collected.rows.substr(collected.rows.size() - 2), "\r\n");
}

TEST(SweepRunner, AStopBeforeTheStartWritesNothing) {
    const std::atomic<bool> stop{true};
    Collected collected;
    const SweepResult result = RunSweep(SmallGrid(), UnitMode::Millimetre, test::Dot, stop, Collect(collected), 2);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.rowsWritten, 0u);
    EXPECT_EQ(collected.deliveries, 0u);
}

TEST(SweepRunner, AFailingSinkEndsTheSweepWithItsError) {
    const std::atomic<bool> stop{false};
    int calls = 0;
    EXPECT_THROW(RunSweep(SmallGrid(), UnitMode::Millimetre, test::Dot, stop,
                          [&](std::string_view, std::uint64_t) {
                              ++calls;
                              throw std::runtime_error("disk full");
                          },
                          4),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

// A part of the grid, visited point by point, gives each point's own row:
// the form the Python module keeps as numbers and cuts into chunks.
TEST(SweepRunner, VisitingAPartOfTheGridGivesEachPointOfItOnce) {
    const SweepGrid grid = SmallGrid();
    std::vector<std::string> expected;
    {
        const std::string all = SequentialRows(grid, UnitMode::Millimetre);
        for (std::size_t at = 0, end; (end = all.find(CsvLineEnd, at)) != std::string::npos; at = end + 2) {
            expected.push_back(all.substr(at, end - at));
        }
    }
    const std::atomic<bool> stop{false};
    struct Part {
        std::uint64_t first, count, visited;
    };
    for (const Part part : {Part{0, 60, 60}, Part{7, 20, 20}, Part{59, 5, 1}, Part{60, 3, 0}}) {
        std::vector<std::string> rows(grid.PointCount());
        std::vector<int> visits(grid.PointCount());
        std::mutex mutex;
        const SweepResult result = VisitSweep(
            grid, part.first, part.count, UnitMode::Millimetre, test::Dot, stop,
            [&](std::uint64_t point, const InputTexts& texts, const RunState& state, const ConditionsOutcome& outcome) {
                std::string row;
                AppendSweepRow(state, UnitMode::Millimetre, texts, test::Dot, outcome, row);
                std::lock_guard<std::mutex> lock(mutex);
                rows[point] = row;
                ++visits[point];
            },
            3);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.rowsWritten, part.visited);
        for (std::uint64_t point = 0; point < grid.PointCount(); ++point) {
            const bool inside = point >= part.first && point < part.first + part.visited;
            EXPECT_EQ(visits[point], inside ? 1 : 0) << point;
            if (inside) {
                EXPECT_EQ(rows[point], expected[point]) << point;
            }
        }
    }
}


// The run states of the workers after the first `states - 1` cannot be had
// (the calling thread's comes first): the sweep starts no further worker,
// and the workers it has, or the calling thread, make every row.
TEST(SweepRunner, WorkersWithoutRunStatesLeaveTheirShareToTheOthers) {
    const SweepGrid grid = SmallGrid();
    const std::string expected = SequentialRows(grid, UnitMode::Millimetre);
    const std::atomic<bool> stop{false};
    for (int states : {1, 2, 4}) {
        std::atomic<int> asked{0};
        Collected collected;
        SweepResult result;
        {
            test::AllocationRefusal refusal([&](std::size_t size, bool) {
                return size >= sizeof(RunState) && asked.fetch_add(1) >= states;
            });
            result = RunSweep(grid, UnitMode::Millimetre, test::Dot, stop, Collect(collected), 5);
        }
        EXPECT_EQ(asked, states + 1) << "no run state is asked for after the first refused";
        EXPECT_TRUE(result.complete) << states;
        EXPECT_EQ(collected.rows, expected) << states;
    }
}

// Workers that run out of memory after some allocations, in the middle of
// a point or of its row: the calling thread does the rest of their blocks,
// and the rows are those of a sweep with memory to spare.
TEST(SweepRunner, AWorkerOutOfMemoryLeavesTheRestOfItsBlockToTheCallingThread) {
    const SweepGrid grid = LargerGrid();
    const std::string expected = SequentialRows(grid, UnitMode::Centimetre);
    const std::atomic<bool> stop{false};
    for (int allowed : {0, 40, 700}) {
        std::atomic<int> workerAllocations{0};
        Collected collected;
        SweepResult result;
        {
            test::AllocationRefusal refusal([&](std::size_t, bool onCallingThread) {
                return !onCallingThread && workerAllocations.fetch_add(1) >= allowed;
            });
            result = RunSweep(grid, UnitMode::Centimetre, test::Dot, stop, Collect(collected), 3);
        }
        EXPECT_TRUE(result.complete) << allowed;
        EXPECT_EQ(result.rowsWritten, grid.PointCount()) << allowed;
        EXPECT_EQ(result.solved + result.refused + result.failed, grid.PointCount()) << allowed;
        EXPECT_EQ(collected.rows, expected) << allowed;
    }
}

// When the calling thread runs out of memory too, the sweep ends with
// std::bad_alloc, and the sink has whole rows of the first points only.
// No worker gets a run state, so that the calling thread runs every point
// and meets the limit at the same allocation each time.
TEST(SweepRunner, NoMemoryLeftOnTheCallingThreadEndsTheSweepAfterWholeRows) {
    const SweepGrid grid = LargerGrid();
    const std::string expected = SequentialRows(grid, UnitMode::Millimetre);
    const std::atomic<bool> stop{false};
    for (int allowed : {0, 300}) {
        std::atomic<int> runStates{0}, callingAllocations{0};
        Collected collected;
        bool outOfMemory = false;
        {
            test::AllocationRefusal refusal([&](std::size_t size, bool onCallingThread) {
                if (size >= sizeof(RunState)) return runStates.fetch_add(1) >= 1;
                return !onCallingThread || callingAllocations.fetch_add(1) >= allowed;
            });
            try {
                RunSweep(grid, UnitMode::Millimetre, test::Dot, stop, Collect(collected), 2);
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            }
        }
        EXPECT_TRUE(outOfMemory) << allowed;
        EXPECT_LT(collected.rows.size(), expected.size()) << allowed;
        EXPECT_EQ(collected.rows, expected.substr(0, collected.rows.size())) << allowed;
        if (!collected.rows.empty()) {
            EXPECT_EQ(collected.rows.substr(collected.rows.size() - 2), "\r\n");
        }
        if (allowed == 0) {
            EXPECT_EQ(collected.deliveries, 0u);
        }
        if (allowed == 300) {
            EXPECT_GT(collected.deliveries, 0u);
        }
    }
}

// A visit that runs out of memory on a worker is made again on the calling
// thread; every other point is visited once.
TEST(SweepRunner, AVisitOutOfMemoryOnAWorkerIsMadeAgainOnTheCallingThread) {
    const SweepGrid grid = SmallGrid();
    const std::atomic<bool> stop{false};
    const std::thread::id calling = std::this_thread::get_id();
    std::vector<int> visits(grid.PointCount()), refused(grid.PointCount());
    std::mutex mutex;
    const SweepResult result = VisitSweep(
        grid, 0, grid.PointCount(), UnitMode::Millimetre, test::Dot, stop,
        [&](std::uint64_t point, const InputTexts&, const RunState&, const ConditionsOutcome&) {
            std::lock_guard<std::mutex> lock(mutex);
            ++visits[point];
            if (point % 7 == 3 && std::this_thread::get_id() != calling) {
                ++refused[point];
                throw std::bad_alloc();
            }
        },
        4);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.rowsWritten, grid.PointCount());
    int refusals = 0;
    for (std::uint64_t point = 0; point < grid.PointCount(); ++point) {
        EXPECT_EQ(visits[point], 1 + refused[point]) << point;
        EXPECT_LE(refused[point], 1) << point;
        refusals += refused[point];
    }
    EXPECT_GT(refusals, 0);
}

}  // namespace
}  // namespace vantrel
