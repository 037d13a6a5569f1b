#include "run/DesignSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DefaultRun.h"
#include "run/DesignRequestCheck.h"
#include "run/LoadControlledGap.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

const InputTexts Defaults = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};

struct DesignCase {
    const char* name;
    DesignInput vary;
    double from, to;
    Figure target;
    double value;
    bool underLoad;
    double load;
    std::size_t solutions;
};

class DesignSolverTest : public ::testing::TestWithParam<DesignCase> {};

DesignRequest RequestOf(const DesignCase& c) {
    DesignRequest r;
    r.texts = Defaults;
    r.vary = c.vary;
    r.from = c.from;
    r.to = c.to;
    r.target = c.target;
    r.targetValue = c.value;
    r.loadControlled = c.underLoad;
    r.load = c.load;
    r.scanSteps = 64;  // the tests' ranges need no finer scan
    return r;
}

// Each solution's texts, run again as typed, hit the target and give the
// figures shown beside the solution.
TEST_P(DesignSolverTest, SolutionsRunAgainHitTheirTargets) {
    const DesignCase& c = GetParam();
    const DesignRequest request = RequestOf(c);
    const DesignOutcome outcome = SolveDesign(request);
    ASSERT_EQ(outcome.status, DesignStatus::Solved) << outcome.message;
    EXPECT_EQ(outcome.solutions.size(), c.solutions);
    EXPECT_EQ(outcome.unsolvedPoints, 0);
    auto state = std::make_unique<RunState>();
    for (const DesignSolution& s : outcome.solutions) {
        SCOPED_TRACE(s.variedText);
        EXPECT_TRUE(s.withinTolerance);
        EXPECT_NEAR(s.achieved, c.value, TargetRelativeTolerance * c.value);
        EXPECT_GE(s.varied, std::fmin(c.from, c.to));
        EXPECT_LE(s.varied, std::fmax(c.from, c.to));
        ASSERT_EQ(SolveConditions(*state, request.unit, s.texts, request.style, test::OneThread()).status,
                  ConditionsStatus::Solved);
        const RunFigures again = FiguresOf(*state);
        EXPECT_EQ(FigureValue(again, c.target), s.achieved);
        EXPECT_EQ(again.Load, s.figures.Load);
        EXPECT_EQ(again.HpContinuous, s.figures.HpContinuous);
        if (c.underLoad || c.vary == DesignInput::Load) {
            // The gap carries the load the solution was run with.
            const double load = c.vary == DesignInput::Load ? s.varied : c.load;
            EXPECT_NEAR(again.Load, load, LoadRelativeTolerance * load);
        } else {
            EXPECT_EQ(s.texts[static_cast<int>(c.vary)], s.variedText);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DesignSolverTest,
    ::testing::Values(
        // Hp rises from 0.010804 mm at 5 degrees to its largest near 15 and
        // falls again.
        DesignCase{"HpTwiceOverTheAngle", DesignInput::BladeAngle, 5, 45, Figure::Hp, 0.01082, false, 0, 2},
        DesignCase{"PmaxOverTheGap", DesignInput::MinimumGap, 0.01, 0.2, Figure::Pmax, 500, false, 0, 1},
        DesignCase{"QOverTheSpeedDownward", DesignInput::SurfaceSpeed, 3000, 1000, Figure::Q, 15, false, 0,
                   1},
        DesignCase{"HpOverTheSpeedUnderALoad", DesignInput::SurfaceSpeed, 1000, 3000, Figure::Hp, 0.003,
                   true, 0.3, 1},
        DesignCase{"PmaxOverTheLoad", DesignInput::Load, 0.05, 0.5, Figure::Pmax, 2000, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignSolver, TargetOutsideTheRangeGivesWhatItReaches) {
    DesignCase c{"", DesignInput::BladeAngle, 5, 85, Figure::Hp, 0.012, false, 0, 0};
    const DesignOutcome outcome = SolveDesign(RequestOf(c));
    EXPECT_EQ(outcome.status, DesignStatus::OutOfReach);
    EXPECT_TRUE(outcome.solutions.empty());
    EXPECT_EQ(outcome.scanPoints, 65);
    // With the land, Hp stays between 0.0100 and 0.0109 mm over every angle.
    EXPECT_GT(outcome.reachedMin, 0.0100);
    EXPECT_LT(outcome.reachedMax, 0.0109);
    EXPECT_LT(outcome.reachedMax, c.value);
}

// Only the figures the figure table names as targets are taken as one.
TEST(DesignSolver, TheCheckTakesTheTablesTargetsOnly) {
    for (const FigureDescription& d : Figures) {
        DesignCase c{"", DesignInput::BladeAngle, 5, 85, d.figure, 1, false, 0, 0};
        const std::optional<DesignRequestProblem> problem = CheckDesignRequest(RequestOf(c));
        EXPECT_EQ(problem.has_value(), !IsDesignTarget(d.figure)) << d.csvName;
        if (problem) {
            EXPECT_EQ(problem->argument, DesignArgument::Target);
            EXPECT_EQ(problem->reason, "must be one of hp, q, pmax or load");
        }
    }
}

TEST(DesignSolver, RefusedEverywhereIsTheRunsRefusal) {
    DesignCase c{"", DesignInput::BladeAngle, 90, 120, Figure::Hp, 0.01, false, 0, 0};
    const DesignOutcome outcome = SolveDesign(RequestOf(c));
    EXPECT_EQ(outcome.status, DesignStatus::InputRefused);
    EXPECT_EQ(outcome.message, "Input data is not proper, try again!");
    EXPECT_EQ(outcome.unsolvedPoints, 65);
}

// Points that cannot be run split the range: the solutions on the side
// that runs are found, and the others counted.
TEST(DesignSolver, PartlyRefusedRangeStillSolves) {
    DesignCase c{"", DesignInput::BladeAngle, 30, 100, Figure::Hp, 0.0105, false, 0, 0};
    const DesignOutcome outcome = SolveDesign(RequestOf(c));
    EXPECT_EQ(outcome.status, DesignStatus::Solved);
    EXPECT_FALSE(outcome.solutions.empty());
    EXPECT_GT(outcome.unsolvedPoints, 0);
    EXPECT_GE(outcome.firstUnsolvedAt, 90);
    EXPECT_EQ(outcome.firstUnsolvedMessage, "Input data is not proper, try again!");
}

}  // namespace
}  // namespace vantrel
