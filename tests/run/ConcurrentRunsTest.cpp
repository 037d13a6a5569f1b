// Runs are plain functions of their inputs: many threads running different
// conditions at once (both units, both separators, refusals and faults
// among them, reports into files of their own, a worker shared between
// them) must each get exactly what the same run gets alone.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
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

struct Conditions {
    const char* name;
    UnitMode unit;
    NumberStyle style;
    InputTexts texts;
};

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
constexpr std::size_t CaseCount = sizeof Table / sizeof Table[0];

// What a run leaves for its caller: the outcome, the report's bytes and the
// run state's bits.
struct Observed {
    RunStatus status = RunStatus::Completed;
    std::vector<std::string> messages;
    std::string error;
    std::string report;
    std::unique_ptr<RunState> state = std::make_unique<RunState>();
};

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
    seen.report = test::ReadBytes(path);
    return seen;
}

void ExpectSame(const Observed& alone, const Observed& together, const std::string& what) {
    EXPECT_EQ(together.status, alone.status) << what;
    EXPECT_EQ(together.messages, alone.messages) << what;
    EXPECT_EQ(together.error, alone.error) << what;
    EXPECT_TRUE(together.report == alone.report) << what << ": the reports differ";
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
    std::vector<ConditionsOutcome> outcomes(CaseCount);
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
        switch (outcomes[c].status) {
            case ConditionsStatus::Solved: EXPECT_EQ(run.status, RunStatus::Completed) << Table[c].name; break;
            case ConditionsStatus::InputRefused: EXPECT_EQ(run.status, RunStatus::InputRefused) << Table[c].name; break;
            case ConditionsStatus::Failed:
                EXPECT_EQ(run.status, RunStatus::Failed) << Table[c].name;
                EXPECT_EQ(outcomes[c].message, run.error) << Table[c].name;
                break;
        }
        if (outcomes[c].status == ConditionsStatus::Solved) {
            // The report sets xPmaxMm in millimetre mode; all else is the
            // same to the bit.
            const auto solved = std::make_unique<RunState>(*states[c]);
            solved->Results.xPmaxMm = run.state->Results.xPmaxMm;
            EXPECT_EQ(std::memcmp(solved.get(), run.state.get(), sizeof(RunState)), 0) << Table[c].name;
        }
    }
}

}  // namespace
}  // namespace vantrel
