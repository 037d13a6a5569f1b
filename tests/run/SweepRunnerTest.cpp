#include "run/SweepRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "report/CsvFields.h"
#include "run/SolveConditions.h"
#include "run/SweepRow.h"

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

}  // namespace
}  // namespace vantrel
