// A large table's later rows are formatted on the background worker while
// the caller formats and writes the earlier ones. The file must be the one
// a single thread writes, whichever rows fault, and while the worker is
// held by another writer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "DefaultRun.h"
#include "Styles.h"
#include "TempFolder.h"
#include "WorkerForm.h"
#include "model/BackgroundWorker.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "model/RunError.h"
#include "report/ReportWriter.h"

namespace vantrel {
namespace {

// The largest grid of the default conditions at 5 degrees, solved.
std::unique_ptr<RunState> LargestGrid(UnitMode unit) {
    auto state = std::make_unique<RunState>();
    state->Unit = unit;
    state->Parameters = {6.0, 0.002, 0.01, 0.005, 200, 5};  // L, H0, ht, mu, U, theta
    FloatEnvironmentScope environment;
    SolvePressure(*state, test::OneThread());
    ComputeProfiles(*state, test::OneThread());
    return state;
}

// The rows one at a time, then the summary: the text of one thread.
std::string RowByRow(RunState& state) {
    FloatEnvironmentScope environment;
    std::string text;
    for (int i = 0; i <= state.Nodes.N; ++i) {
        AppendNodeRow(state, i, text, test::Dot);
        text += "\r\n";
    }
    text += "\r\n";
    std::string summary[4];
    BuildSummary(state, summary, test::Dot);
    for (const std::string& line : summary) text += line + "\r\n";
    return text;
}

// The context the writers share: one worker between them.
RunContext& Shared() { return test::ContextFor(test::WorkerUse::WithBackgroundWorker); }

// "" when the results section is written, else the error's message.
std::string Write(RunState& state, const std::string& file) {
    test::WriteBytes(file, "");
    try {
        FloatEnvironmentScope environment;
        EXPECT_TRUE(WriteResults(state, file, test::Dot, Shared()));
        return "";
    } catch (const RunError& e) {
        return e.what();
    }
}

// Holds the shared worker for its life, so that a writer meanwhile finds it
// taken and writes every row itself.
class HeldWorker {
public:
    HeldWorker() : worker_(Shared().Worker()) {
        if (worker_ != nullptr && !worker_->TryStart(Block, &released_)) worker_ = nullptr;
    }
    ~HeldWorker() {
        released_ = true;
        if (worker_ != nullptr) {
            worker_->Wait();
            worker_->Release();
        }
    }

private:
    static void Block(void* context) {
        auto& released = *static_cast<std::atomic<bool>*>(context);
        while (!released) std::this_thread::yield();
    }

    BackgroundWorker* worker_;
    std::atomic<bool> released_{false};
};

TEST(SharedRows, SameFileWithTheWorkerAndWithout) {
    if (!test::WorkerFormRuns(test::WorkerUse::WithBackgroundWorker)) GTEST_SKIP() << test::NoWorkerReason;
    test::TempFolder folder;
    for (UnitMode unit : {UnitMode::Millimetre, UnitMode::Centimetre}) {
        auto state = LargestGrid(unit);
        const std::string expected = RowByRow(*state);
        EXPECT_EQ(Write(*state, "shared.txt"), "");
        EXPECT_TRUE(test::ReadBytes("shared.txt") == expected);
        {
            HeldWorker held;
            EXPECT_EQ(Write(*state, "alone.txt"), "");
        }
        EXPECT_TRUE(test::ReadBytes("alone.txt") == expected);
    }
}

// A velocity that overflows when scaled to millimetres, in a row of the
// caller's part, of the worker's, or of both: the rows before the first
// are kept, and the overflow is the run's fault.
TEST(SharedRows, FirstOverflowingRowEndsTheTable) {
    test::TempFolder folder;
    auto state = LargestGrid(UnitMode::Millimetre);
    const int last = state->Nodes.N;
    struct Case {
        int rows[2];
    };
    for (const Case& c : {Case{{5, -1}}, Case{{last - 2, -1}}, Case{{last, -1}}, Case{{last / 2 + 1, 7}},
                          Case{{last - 100, last / 3}}}) {
        auto faulty = std::make_unique<RunState>(*state);
        int first = last + 1;
        for (int row : c.rows) {
            if (row < 0) continue;
            faulty->Nodes.V[row][3] = 1.7e308;
            first = std::min(first, row);
        }
        EXPECT_EQ(Write(*faulty, "fault.txt"), OverflowMessage) << first;
        const std::string text = test::ReadBytes("fault.txt");
        EXPECT_EQ(test::CountLines(text), first);
        const std::string expected = RowByRow(*state);
        EXPECT_TRUE(expected.compare(0, text.size(), text) == 0) << first;
    }
}

// Two writers at once, each of its own run state (writing the summary sets
// xPmaxMm): one has the worker, the other writes alone.
TEST(SharedRows, TwoWritersAtOnce) {
    if (!test::WorkerFormRuns(test::WorkerUse::WithBackgroundWorker)) GTEST_SKIP() << test::NoWorkerReason;
    test::TempFolder folder;
    auto state = LargestGrid(UnitMode::Millimetre);
    auto copy = std::make_unique<RunState>(*state);
    const std::string expected = RowByRow(*state);
    for (int round = 0; round < 5; ++round) {
        std::string outcomes[2];
        std::thread other([&] { outcomes[1] = Write(*copy, "b.txt"); });
        outcomes[0] = Write(*state, "a.txt");
        other.join();
        EXPECT_EQ(outcomes[0], "");
        EXPECT_EQ(outcomes[1], "");
        EXPECT_TRUE(test::ReadBytes("a.txt") == expected);
        EXPECT_TRUE(test::ReadBytes("b.txt") == expected);
    }
}

}  // namespace
}  // namespace vantrel
