// Runs are plain functions of their inputs: many threads running different
// conditions at once (both units, both separators, refusals and faults
// among them, reports into files of their own, a worker shared between
// them) must each get exactly what the same run gets alone.
#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DefaultRun.h"
#include "Styles.h"
#include "TempFolder.h"
#include "run/CalculationRun.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

// One set of run inputs under a label. The label goes into the report's file name and into failure
// messages, so it has to be usable as part of a file name.
struct Conditions {
    const char* name;
    UnitMode unit;
    NumberStyle style;
    InputTexts texts;
};

// No expected result is listed here. Each entry is measured against its own run done alone, so a
// new entry needs only its inputs. The threads read the table at the same time without a lock,
// which works because it is const.
const Conditions Table[] = {
    {"DefaultMillimetre", UnitMode::Millimetre, test::Dot, {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"}},
    {"DefaultCentimetreComma", UnitMode::Centimetre, test::Comma, {"0,5", "0,002", "0,01", "60,0", "200", "0,005"}},
    {"LargeGridSmallAngle", UnitMode::Millimetre, test::Dot, {"30", "0.02", "0", "5", "2000", "0.005"}},
    {"LargeGridComma", UnitMode::Centimetre, test::Comma, {"2,506", "0,002", "0,03", "45", "150", "0,02"}},
    {"OffGridWidth", UnitMode::Millimetre, test::Dot, {"2.506", "0.02", "0.3", "45", "1500", "0.02"}},
    {"ZeroViscosityFaults", UnitMode::Centimetre, test::Dot, {"0.5", "0.002", "0.01", "60", "200", "0"}},
    {"BeadOnTheLandFaults", UnitMode::Millimetre, test::Dot, {"0.3", "0.02", "0.5", "45", "2000", "0.005"}},
    {"AngleOverflows", UnitMode::Millimetre, test::Comma, {"5,0", "0,02", "0,1", "1e-320", "2000,0", "0,005"}},
    {"CommaUnderFullStopRefused", UnitMode::Millimetre, test::Dot, {"5,0", "0.02", "0.1", "60", "2000", "0.005"}},
    {"NegativeGapRefused", UnitMode::Centimetre, test::Comma, {"0,5", "-0,002", "0,01", "60", "200", "0,005"}},
};
// Taken from the table's size, so an added entry enters both tests and the index arithmetic below
// by itself.
constexpr std::size_t CaseCount = sizeof Table / sizeof Table[0];

// What a run leaves for its caller: the outcome, the report's bytes and the
// run state's bits.
struct Observed {
    RunStatus status = RunStatus::Completed;
    std::vector<std::string> messages;
    std::string error;
    std::string report;
    // Held through a pointer, so an Observed can be moved into a vector but not copied, and the
    // state itself stays where the run wrote it.
    std::unique_ptr<RunState> state = std::make_unique<RunState>();
};

// Performs one run and gathers all it left behind. The path must belong to this call until it
// returns, because the report is read back from the file after the run has written it.
Observed RunOnce(const Conditions& c, const std::string& path, RunContext& context) {
    Observed seen;
    RunRequest request;
    request.unit = c.unit;
    request.texts = c.texts;
    request.report = ReportTarget::Named(path);
    request.style = c.style;
    const RunOutcome outcome = RunCalculation(*seen.state, request, context);
    seen.status = outcome.status;
    seen.messages = outcome.messages;
    seen.error = outcome.errorMessage;
    // Reading the bytes now, before returning, matters because a later round of the same thread
    // writes to the same path again.
    seen.report = test::ReadBytes(path);
    return seen;
}

// The run done alone is the reference; `what` tells which case and thread a failure belongs to.
void ExpectSame(const Observed& alone, const Observed& together, const std::string& what) {
    EXPECT_EQ(together.status, alone.status) << what;
    EXPECT_EQ(together.messages, alone.messages) << what;
    EXPECT_EQ(together.error, alone.error) << what;
    // Compared inside EXPECT_TRUE, so a failure prints one short line instead of both whole
    // reports.
    EXPECT_TRUE(together.report == alone.report) << what << ": the reports differ";
    // Compares bytes, not values: 0.0 and -0.0 count as different, and two NaNs with the same bits
    // count as equal. Any pointer in the state would be compared by its address.
    EXPECT_EQ(std::memcmp(together.state.get(), alone.state.get(), sizeof(RunState)), 0)
        << what << ": the run states differ";
}

TEST(ConcurrentRuns, ManyThreadsGetWhatEachRunGetsAlone) {
    test::TempFolder folder;
    std::vector<Observed> alone;
    for (std::size_t c = 0; c < CaseCount; ++c) {
        alone.push_back(RunOnce(Table[c], folder.File(std::string("alone-") + Table[c].name + ".txt"),
                                test::OneThread()));
    }
    // Each run's state starts from zero, so a refused run leaves the same
    // partial parameters as alone.
    const std::unique_ptr<RunContext> shared = RunContext::WithWorker();
    constexpr int Threads = 6;
    constexpr int Rounds = 3;
    std::vector<std::vector<Observed>> seen(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < Rounds; ++round) {
                for (std::size_t k = 0; k < CaseCount; ++k) {
                    const std::size_t c = (k + static_cast<std::size_t>(t)) % CaseCount;
                    std::string name = "t";
                    name += std::to_string(t);
                    name += '-';
                    name += Table[c].name;
                    name += ".txt";
                    const std::string path = folder.File(name);
                    // Half the threads share a worker, half run alone.
                    seen[t].push_back(RunOnce(Table[c], path, t % 2 == 0 ? *shared : test::OneThread()));
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < Threads; ++t) {
        for (std::size_t n = 0; n < seen[t].size(); ++n) {
            const std::size_t c = (n % CaseCount + static_cast<std::size_t>(t)) % CaseCount;
            ExpectSame(alone[c], seen[t][n], std::string(Table[c].name) + " on thread " + std::to_string(t));
        }
    }
}

TEST(ConcurrentRuns, HeadlessSolvesAtOnceGiveTheRunsValues) {
    test::TempFolder folder;
    std::vector<Observed> alone;
    for (std::size_t c = 0; c < CaseCount; ++c) {
        alone.push_back(RunOnce(Table[c], folder.File(std::string(Table[c].name) + ".txt"), test::OneThread()));
    }
    std::vector<std::unique_ptr<RunState>> states;
    // One slot per entry exists before any thread starts, so each thread assigns to its own
    // element and the vector does not grow meanwhile.
    std::vector<ConditionsOutcome> outcomes(CaseCount);
    // All states are created before the threads index this vector, since growing it at the same
    // time would be a data race.
    for (std::size_t c = 0; c < CaseCount; ++c) states.push_back(std::make_unique<RunState>());
    std::vector<std::thread> threads;
    for (std::size_t c = 0; c < CaseCount; ++c) {
        threads.emplace_back([&, c] {
            outcomes[c] = SolveConditions(*states[c], Table[c].unit, Table[c].texts, Table[c].style, test::OneThread());
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t c = 0; c < CaseCount; ++c) {
        const Observed& run = alone[c];
        // The solver and the full run have separate status types, so they are matched case by
        // case. Only a failure has its message compared as well.
        switch (outcomes[c].status) {
            case ConditionsStatus::Solved: EXPECT_EQ(run.status, RunStatus::Completed) << Table[c].name; break;
            case ConditionsStatus::InputRefused: EXPECT_EQ(run.status, RunStatus::InputRefused) << Table[c].name; break;
            case ConditionsStatus::Failed:
                EXPECT_EQ(run.status, RunStatus::Failed) << Table[c].name;
                EXPECT_EQ(outcomes[c].message, run.error) << Table[c].name;
                break;
        }
        // States are compared only for solved conditions; for refused and failed ones the status,
        // and a failure's message, are all that is checked.
        if (outcomes[c].status == ConditionsStatus::Solved) {
            // The report sets xPmaxMm in millimetre mode; all else is the
            // same to the bit.
            const auto solved = std::make_unique<RunState>(*states[c]);
            // Patches a copy with the run's value, so this one field always matches and any other
            // difference still shows.
            solved->Results.xPmaxMm = run.state->Results.xPmaxMm;
            EXPECT_EQ(std::memcmp(solved.get(), run.state.get(), sizeof(RunState)), 0) << Table[c].name;
        }
    }
}

// ---------------------------------------------------------------------------
// Runs on one report. The first run is held after one of its writing
// phases (by the seam the run calls there) while other runs try the same
// file: each of them is refused with "File can not open!" and the reason,
// writes nothing, and the first run's report comes out whole. Between the
// phases the file can be read.

// Holds the run that reaches `phase` until Release; the test waits for it.
class PhaseGate {
public:
    explicit PhaseGate(int phase) : phase_(phase) {}

    void Reached(int phase) {
        if (phase != phase_) return;
        std::unique_lock<std::mutex> lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
    }
    void WaitUntilReached() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return reached_; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    const int phase_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
};

RunRequest RequestFor(const Conditions& c, const std::string& path) {
    RunRequest request;
    request.unit = c.unit;
    request.texts = c.texts;
    request.report = ReportTarget::Named(path);
    request.style = c.style;
    return request;
}

TEST(ConcurrentRuns, ARunHoldsItsReportFromItsFirstPhaseToItsLast) {
    test::TempFolder folder;
    // A large grid holds its third phase long, the other run differs in
    // every line.
    const Conditions& first = Table[3];   // LargeGridComma
    const Conditions& second = Table[0];  // DefaultMillimetre
    const std::string whole = RunOnce(first, folder.File("alone.txt"), test::OneThread()).report;
    const std::string path = folder.File("shared.txt");
    constexpr int Rounds = 5;
    constexpr int Intruders = 4;
    for (int phase = 1; phase <= 3; ++phase) {
        for (int round = 0; round < Rounds; ++round) {
            SCOPED_TRACE("held after phase " + std::to_string(phase) + ", round " + std::to_string(round));
            PhaseGate gate(phase);
            auto held = std::make_unique<RunState>();
            RunOutcome heldOutcome;
            std::thread holder([&] {
                heldOutcome = RunCalculation(*held, RequestFor(first, path), test::OneThread(), {},
                                             [&](int reached) { gate.Reached(reached); });
            });
            gate.WaitUntilReached();
            // Readable between the phases: the finished phases, as written.
            const std::string between = test::ReadBytes(path);
            EXPECT_FALSE(between.empty());
            EXPECT_EQ(whole.compare(0, between.size(), between), 0) << "not the start of the first run's report";
            std::vector<RunOutcome> refused(Intruders);
            std::vector<std::thread> intruders;
            for (int i = 0; i < Intruders; ++i) {
                intruders.emplace_back([&, i] {
                    auto state = std::make_unique<RunState>();
                    refused[i] = RunCalculation(*state, RequestFor(second, path), test::OneThread());
                });
            }
            for (std::thread& t : intruders) t.join();
            for (const RunOutcome& o : refused) {
                EXPECT_EQ(o.status, RunStatus::FileNotCreated);
                EXPECT_EQ(o.messages, std::vector<std::string>{FileCannotOpenMessage});
                EXPECT_EQ(o.fileProblem, "another run is writing it");
            }
            EXPECT_TRUE(test::ReadBytes(path) == between) << "a refused run changed the file";
            gate.Release();
            holder.join();
            EXPECT_EQ(heldOutcome.status, RunStatus::Completed);
            EXPECT_FALSE(heldOutcome.laterPhaseOpenFailed);
            EXPECT_TRUE(test::ReadBytes(path) == whole) << "the first run's report is not whole";
        }
    }
    // Once the run has ended, the file is free for the next one.
    const Observed next = RunOnce(second, path, test::OneThread());
    EXPECT_EQ(next.status, RunStatus::Completed);
    EXPECT_TRUE(next.report == RunOnce(second, folder.File("second-alone.txt"), test::OneThread()).report);
}

// Runs that end early (refused inputs, a fault) release the file as well:
// after each, a run on the same file completes.
TEST(ConcurrentRuns, EveryWayARunEndsReleasesItsReport) {
    test::TempFolder folder;
    const std::string path = folder.File("r.txt");
    for (const Conditions& c : Table) {
        (void)RunOnce(c, path, test::OneThread());
        EXPECT_EQ(RunOnce(Table[0], path, test::OneThread()).status, RunStatus::Completed) << "after " << c.name;
    }
}

}  // namespace
}  // namespace vantrel
