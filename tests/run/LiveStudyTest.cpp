#include "study/LiveStudy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "DefaultRun.h"
#include "PointGate.h"
#include "Styles.h"
#include "report/CsvFields.h"
#include "run/SolveConditions.h"
#include "study/SweepRow.h"

namespace vantrel {
namespace {

std::shared_ptr<const SweepGrid> Grid(const std::array<const char*, InputFieldCount>& definitions) {
    std::array<SweepAxis, InputFieldCount> axes;
    for (int f = 0; f < InputFieldCount; ++f) axes[f] = SweepAxis::Parse("--input", definitions[f], test::Dot);
    return std::make_shared<const SweepGrid>(std::move(axes));
}

// Takes what arrives until the study has ended, as a window's poll does.
std::vector<LiveStudy::Result> TakeAll(LiveStudy& study) {
    std::vector<LiveStudy::Result> all;
    for (;;) {
        const bool finished = study.Finished();  // before the take: nothing arrives after it
        for (LiveStudy::Result& r : study.Take()) all.push_back(std::move(r));
        if (finished) return all;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Every point arrives once, with the figures and the CSV row of its own
// headless run, refused and faulted points among them.
TEST(LiveStudy, EveryPointArrivesWithItsRunsFiguresAndRow) {
    const auto grid = Grid({"5.0", "0.02;0;-1", "0.1", "45,60", "1000:3000:1000", "0.005"});
    LiveStudy study(grid, UnitMode::Millimetre, test::Dot, 3);
    std::vector<LiveStudy::Result> results = TakeAll(study);
    ASSERT_EQ(results.size(), grid->PointCount());
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.point < b.point; });
    auto state = std::make_unique<RunState>();
    for (std::uint64_t k = 0; k < grid->PointCount(); ++k) {
        ASSERT_EQ(results[k].point, k);
        const InputTexts texts = grid->PointTexts(k);
        const ConditionsOutcome outcome = SolveConditions(*state, UnitMode::Millimetre, texts, test::Dot, test::OneThread());
        std::string row;
        AppendSweepRow(*state, UnitMode::Millimetre, texts, test::Dot, outcome, row);
        row += CsvLineEnd;
        EXPECT_EQ(results[k].row, row) << "point " << k;
        const StudyPoint expected = StudyPointOf(texts, test::Dot, *state, outcome);
        EXPECT_EQ(results[k].data.status, expected.status);
        EXPECT_EQ(results[k].data.message, expected.message);
        if (expected.status == StudyStatus::Solved) {
            EXPECT_EQ(results[k].data.figures.Hp, expected.figures.Hp);
        }
    }
}

// The study's colour gives every solved point, and its row, the coat
// weights a sweep of the same colour gives.
TEST(LiveStudy, TheColourGivesEveryPointItsCoatWeights) {
    const auto grid = Grid({"5.0", "0.01,0.02,0", "0.1", "60.0", "2000", "0.005"});
    const ColourProperties colour{0.65, 1600};
    LiveStudy study(grid, UnitMode::Millimetre, test::Dot, 2, {}, colour);
    std::vector<LiveStudy::Result> results = TakeAll(study);
    ASSERT_EQ(results.size(), grid->PointCount());
    auto state = std::make_unique<RunState>();
    for (const LiveStudy::Result& r : results) {
        const InputTexts texts = grid->PointTexts(r.point);
        const ConditionsOutcome outcome = SolveConditions(*state, UnitMode::Millimetre, texts, test::Dot, test::OneThread());
        std::string row;
        AppendSweepRow(*state, UnitMode::Millimetre, texts, test::Dot, outcome, row, colour);
        EXPECT_EQ(r.row, row + std::string(CsvLineEnd)) << "point " << r.point;
        const bool solved = r.data.status == StudyStatus::Solved;
        EXPECT_EQ(solved, r.point != 2);
        EXPECT_EQ(FigureKnown(r.data.figures, Figure::DryCoatWeight), solved);
        if (solved) {
            const StudyPoint expected = StudyPointOf(texts, test::Dot, *state, outcome, colour);
            EXPECT_EQ(r.data.figures.DryCoatWeight, expected.figures.DryCoatWeight);
            EXPECT_GT(r.data.figures.DryCoatWeight, 0);
        }
    }
}

// Stopped while points are held at a gate: no point starts after the stop,
// the held ones finish, and the study ends.
TEST(LiveStudy, StopsAtAKnownPoint) {
    const auto grid = Grid({"5.0", "0.02", "0.1", "10:80:1", "2000", "0.005"});
    test::PointGate gate(3);
    std::vector<LiveStudy::Result> results;
    {
        LiveStudy study(grid, UnitMode::Millimetre, test::Dot, 2, gate.Hook());
        while (gate.Arrived() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        study.Stop();
        EXPECT_TRUE(study.Stopping());
        gate.Open();
        results = TakeAll(study);
    }
    EXPECT_GE(results.size(), 4u);
    EXPECT_LT(results.size(), grid->PointCount());
    EXPECT_EQ(results.size(), gate.Arrived());
}

// A bead wholly on the land is a solved point with its exact figures.
TEST(LiveStudy, BeadOnTheLandIsSolved) {
    auto state = std::make_unique<RunState>();
    const InputTexts texts{"5.0", "0.02", "6", "60.0", "2000.0", "0.005"};
    const ConditionsOutcome outcome = SolveConditions(*state, UnitMode::Millimetre, texts, test::Dot, test::OneThread());
    ASSERT_TRUE(outcome.failedOnlyInPressureRatio);
    const StudyPoint point = StudyPointOf(texts, test::Dot, *state, outcome);
    EXPECT_EQ(point.status, StudyStatus::Solved);
    EXPECT_EQ(point.figures.HpContinuous, 0.01);
    EXPECT_EQ(point.figures.LoadContinuous, 0.0);
}

}  // namespace
}  // namespace vantrel
