/*
 * Checks the grid's design solver, which looks for the values of one varied input at which a
 * chosen figure meets a target, and the check that judges a request before it is run. Table rows
 * become requests through one helper, so the tests share the same default conditions and scan. The
 * solved cases take the texts out of each solution, run them afresh and compare the figures with
 * those the solver reported. The remaining tests cover targets out of reach, ranges refused wholly
 * or partly, and requests turned down for their target or colour properties.
 */
#include "study/DesignSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "DefaultRun.h"
#include "quantities/CoatWeight.h"
#include "study/DesignRequestCheck.h"
#include "study/LoadControlledGap.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

// The texts stand in the order bead width, minimum gap, blade thickness, blade angle, surface
// speed, viscosity. The order matters because the varied input's enum value is used below as an
// index into them.
const InputTexts Defaults = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};

// The range may run downward, with from above to. The load counts only with underLoad set; when
// the load itself is the varied input, underLoad stays false and load is 0. The solutions field is
// the exact number expected, not a lower bound.
struct DesignCase {
    const char* name;
    DesignInput vary;
    double from, to;
    Figure target;
    double value;
    bool underLoad;
    double load;
    std::size_t solutions;
    // Solids share first, then the wet density in kg/m3. The default leaves both unset, which is
    // enough for targets other than coat weights.
    ColourProperties colour = {};
};

class DesignSolverTest : public ::testing::TestWithParam<DesignCase> {};

// Unit and style keep the request's own defaults; the rerun below takes both from the request, so
// that the texts are read as they were written.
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
    r.colour = c.colour;
    // 64 steps make 65 points with both ends counted, the number two tests below expect.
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
    // One state is refilled by each run, so its figures are taken out before the next solution is
    // solved.
    auto state = std::make_unique<RunState>();
    for (const DesignSolution& s : outcome.solutions) {
        SCOPED_TRACE(s.variedText);
        EXPECT_TRUE(s.withinTolerance);
        EXPECT_NEAR(s.achieved, c.value, TargetRelativeTolerance * c.value);
        // fmin and fmax put the ends in order: for the speed scanned from 3000 to 1000 the bounds
        // are still 1000 and 3000.
        EXPECT_GE(s.varied, std::fmin(c.from, c.to));
        EXPECT_LE(s.varied, std::fmax(c.from, c.to));
        ASSERT_EQ(SolveConditions(*state, request.unit, s.texts, request.style, test::OneThread()).status,
                  ConditionsStatus::Solved);
        const RunFigures again = WithCoatWeights(FiguresOf(*state), request.unit, c.colour);
        // The target is met within a relative tolerance, but a rerun of the same texts must give
        // the achieved value exactly, so these comparisons allow no slack.
        EXPECT_EQ(FigureValue(again, c.target), s.achieved);
        EXPECT_EQ(FigureValue(s.figures, c.target), s.achieved);
        EXPECT_EQ(again.Load, s.figures.Load);
        EXPECT_EQ(again.HpContinuous, s.figures.HpContinuous);
        if (c.underLoad || c.vary == DesignInput::Load) {
            // The gap carries the load the solution was run with.
            const double load = c.vary == DesignInput::Load ? s.varied : c.load;
            EXPECT_NEAR(again.Load, load, LoadRelativeTolerance * load);
        } else {
            // Compared only without a load: the load has no entry among the six texts, so it could
            // not be looked up by this index.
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
        DesignCase{"PmaxOverTheLoad", DesignInput::Load, 0.05, 0.5, Figure::Pmax, 2000, false, 0, 1},
        // Hp, and with it the coat weight, grows with the gap: 12 g/m2 of a
        // colour of 1600 kg/m3 is a film of 7.5 um.
        DesignCase{"CoatWeightOverTheGap", DesignInput::MinimumGap, 0.005, 0.05, Figure::CoatWeight, 12, false, 0,
                   1, {std::nullopt, 1600}},
        DesignCase{"DryCoatWeightOverTheSpeedUnderALoad", DesignInput::SurfaceSpeed, 1000, 3000,
                   Figure::DryCoatWeight, 3.12, true, 0.3, 1, {0.65, 1600}}),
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
        // Both colour properties are given, so a coat weight is not turned down for a missing one
        // and the target alone decides the result.
        DesignCase c{"", DesignInput::BladeAngle, 5, 85, d.figure, 1, false, 0, 0, {0.65, 1600}};
        const std::optional<DesignRequestProblem> problem = CheckDesignRequest(RequestOf(c));
        EXPECT_EQ(problem.has_value(), !IsDesignTarget(d.figure)) << d.csvName;
        if (problem) {
            EXPECT_EQ(problem->argument, DesignArgument::Target);
            EXPECT_EQ(problem->reason, "must be one of hp, q, pmax, load, coat-weight or dry-coat-weight");
        }
    }
}

// A coat weight as the target needs what it is formed from, and the
// colour's properties their ranges, whatever the target: the check says
// which argument and why before any run.
TEST(DesignSolver, TheCheckAsksForTheColourACoatWeightNeeds) {
    // inputRefused separates the two kinds of problem: false where a needed property is absent,
    // true where a given one is out of its range.
    struct Case {
        Figure target;
        ColourProperties colour;
        std::optional<DesignArgument> argument;  // none: no problem
        bool inputRefused;
    };
    // With both properties absent, a dry coat weight is asked for its density first. The Hp rows
    // show that an absent colour does no harm there, while a solids share of 1.5 or a density of 0
    // is refused although Hp needs neither.
    const Case cases[] = {
        {Figure::CoatWeight, {}, DesignArgument::Density, false},
        {Figure::CoatWeight, {0.65, std::nullopt}, DesignArgument::Density, false},
        {Figure::CoatWeight, {std::nullopt, 1600}, std::nullopt, false},
        {Figure::DryCoatWeight, {}, DesignArgument::Density, false},
        {Figure::DryCoatWeight, {std::nullopt, 1600}, DesignArgument::Solids, false},
        {Figure::DryCoatWeight, {0.65, 1600}, std::nullopt, false},
        {Figure::Hp, {}, std::nullopt, false},
        {Figure::Hp, {1.5, 1600}, DesignArgument::Solids, true},
        {Figure::Hp, {0.65, 0}, DesignArgument::Density, true},
        {Figure::CoatWeight, {std::nullopt, std::numeric_limits<double>::infinity()}, DesignArgument::Density, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DescriptionOf(c.target).csvName);
        DesignCase d{"", DesignInput::BladeAngle, 5, 85, c.target, 10, false, 0, 0, c.colour};
        const std::optional<DesignRequestProblem> problem = CheckDesignRequest(RequestOf(d));
        // Stops the test on a mismatch, because the lines after it dereference both optionals.
        ASSERT_EQ(problem.has_value(), c.argument.has_value()) << (problem ? problem->reason : "");
        if (!problem) continue;
        EXPECT_EQ(problem->argument, *c.argument) << problem->reason;
        EXPECT_EQ(problem->inputRefused, c.inputRefused) << problem->reason;
    }
    DesignCase wet{"", DesignInput::BladeAngle, 5, 85, Figure::CoatWeight, 10, false, 0, 0};
    EXPECT_EQ(CheckDesignRequest(RequestOf(wet))->reason,
              "must be given for a coat weight as the target: the coat weight is the wet colour's density (kg/m3) "
              "times Hp");
    // The density is given here, so the solids share is the one thing left to ask for.
    DesignCase dry{"", DesignInput::BladeAngle, 5, 85, Figure::DryCoatWeight, 10, false, 0, 0, {std::nullopt, 1600}};
    EXPECT_EQ(CheckDesignRequest(RequestOf(dry))->reason,
              "must be given for the dry coat weight as the target: it is the solids' share of the wet coat weight");
}

// The range starts at 90 degrees, itself refused, so no point runs and the outcome carries the
// run's own message instead of a reached range.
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
    // No point below 90 degrees may fail, so the refusals come only from the far end of the range.
    EXPECT_GE(outcome.firstUnsolvedAt, 90);
    EXPECT_EQ(outcome.firstUnsolvedMessage, "Input data is not proper, try again!");
}

}  // namespace
}  // namespace vantrel
