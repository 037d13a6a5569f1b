#include "study/ContinuousDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <boost/math/tools/minima.hpp>

#include "DefaultRun.h"
#include "Styles.h"
#include "model/ClosedFormPressure.h"
#include "quantities/CoatWeight.h"
#include "study/DesignOn.h"
#include "run/ReadParameters.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

const InputTexts Defaults = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};

DesignRequest RequestOf(DesignInput vary, double from, double to, Figure target, double value, double load = 0) {
    DesignRequest r;
    r.texts = Defaults;
    r.style = test::Dot;
    r.vary = vary;
    r.from = from;
    r.to = to;
    r.target = target;
    r.targetValue = value;
    r.loadControlled = load > 0;
    r.load = load;
    return r;
}

// The default conditions in cm with the blade angle theta (degrees) and
// the blade thickness ht (cm): the model's own function, apart from the
// design's texts and scan.
double ModelHpMm(double theta, double ht = 0.01) {
    return ClosedFormSolution(test::Conditions(0.5, 0.002, ht, theta, 200, 0.005)).Hp * 10;
}

// The roots of q = target over [from, to] by 20000 equal steps, each sign
// change bisected to neighbouring doubles.
std::vector<double> DenseRoots(const std::function<double(double)>& q, double from, double to, double target) {
    constexpr int Steps = 20000;
    std::vector<double> roots;
    double a = from;
    double qa = q(a) - target;
    for (int k = 1; k <= Steps; ++k) {
        double b = from + (to - from) * k / Steps;
        double qb = q(b) - target;
        if ((qa < 0) != (qb < 0)) {
            double lo = a, hi = b, qlo = qa;
            while (std::nextafter(lo, hi) < hi) {
                const double mid = lo + (hi - lo) / 2;
                if (mid <= lo || mid >= hi) break;
                const double qm = q(mid) - target;
                if ((qm < 0) == (qlo < 0)) {
                    lo = mid;
                    qlo = qm;
                } else {
                    hi = mid;
                }
            }
            roots.push_back(lo);
        }
        a = b;
        qa = qb;
    }
    return roots;
}

std::vector<double> Varied(const DesignOutcome& outcome) {
    std::vector<double> at;
    for (const DesignSolution& s : outcome.solutions) at.push_back(s.varied);
    return at;
}

// Hp over the blade angle rises to a maximum near 15 degrees and falls:
// 10.82 um is met twice on the model, near 5.65 and 24.29 degrees (where
// the grid's scan finds four values, three of them together near 21).
TEST(ContinuousDesign, HpOverTheAngleHasTheModelsTwoRoots) {
    const DesignOutcome outcome =
        SolveContinuousDesign(RequestOf(DesignInput::BladeAngle, 5, 45, Figure::Hp, 0.01082));
    ASSERT_EQ(outcome.status, DesignStatus::Solved);
    const std::vector<double> model = DenseRoots([](double t) { return ModelHpMm(t); }, 5, 45, 0.01082);
    ASSERT_EQ(model.size(), 2u);
    EXPECT_NEAR(model[0], 5.65, 0.005);
    EXPECT_NEAR(model[1], 24.29, 0.005);
    ASSERT_EQ(outcome.solutions.size(), 2u);
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_NEAR(outcome.solutions[i].varied, model[i], 1e-9 * model[i]);
        EXPECT_TRUE(outcome.solutions[i].withinTolerance);
        EXPECT_NEAR(outcome.solutions[i].achieved, 0.01082, ContinuousTargetRelativeTolerance * 0.01082);
    }
    EXPECT_EQ(outcome.runs, 2);  // one grid run for each root
    EXPECT_EQ(outcome.unsolvedPoints, 0);
}

// Hp over the blade thickness falls all the way (to H0 / 2 once the land
// covers the bead): one root, where the grid's scan finds three.
TEST(ContinuousDesign, HpOverTheThicknessHasOneRoot) {
    const DesignOutcome outcome =
        SolveContinuousDesign(RequestOf(DesignInput::BladeThickness, 0, 0.5, Figure::Hp, 0.0105));
    ASSERT_EQ(outcome.status, DesignStatus::Solved);
    // The thickness in mm, the model's in cm.
    const std::vector<double> model =
        DenseRoots([](double ht) { return ModelHpMm(60, ht / 10); }, 0, 0.5, 0.0105);
    ASSERT_EQ(model.size(), 1u);
    ASSERT_EQ(outcome.solutions.size(), 1u);
    EXPECT_NEAR(outcome.solutions[0].varied, model[0], 1e-9 * model[0]);
}

// The largest Hp over the angle, by Brent's minimisation on the model.
std::pair<double, double> ModelHpMaximum() {
    std::uintmax_t iterations = 200;
    const auto found = boost::math::tools::brent_find_minima([](double t) { return -ModelHpMm(t); }, 5.0, 45.0,
                                                             26, iterations);
    return {found.first, -found.second};
}

// A target a part in 1e9 below the largest Hp (near 12.5 degrees): its two
// roots lie 0.01 degree apart, a five-hundredth of the coarse scan's
// 5-degree step, and
// every point whose value the scan takes at the steps' ends and midpoints
// lies below the target, so that a scan of values alone crosses nothing.
// The slope's change of sign between two points gives the maximum, and the
// two roots either side of it.
TEST(ContinuousDesign, APairOfCloseRootsThatACoarseScanMisses) {
    const auto [peak, largest] = ModelHpMaximum();
    const double target = largest * (1 - 1e-9);
    DesignRequest request = RequestOf(DesignInput::BladeAngle, 6, 46, Figure::Hp, target);
    request.continuousScanSteps = 8;
    for (int k = 0; k <= 16; ++k) EXPECT_LT(ModelHpMm(6 + 2.5 * k), target) << 6 + 2.5 * k;

    const DesignOutcome outcome = SolveContinuousDesign(request);
    ASSERT_EQ(outcome.status, DesignStatus::Solved);
    const std::vector<double> model = DenseRoots([](double t) { return ModelHpMm(t); }, peak - 0.1, peak + 0.1, target);
    ASSERT_EQ(model.size(), 2u);
    const std::vector<double> found = Varied(outcome);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_LT(found[1] - found[0], 0.02);
    for (std::size_t i = 0; i < 2; ++i) {
        // So near the maximum a part in 1e12 of Hp (or the last bit of a
        // text read in millimetres) moves the root by a few 1e-6 degree.
        EXPECT_NEAR(found[i], model[i], 1e-5);
        EXPECT_NEAR(outcome.solutions[i].achieved, target, ContinuousTargetRelativeTolerance * target);
    }
    EXPECT_GE(outcome.extrema, 1);
}

// A target beyond the largest Hp: the answer gives the range the trend
// reaches, its maximum the located one.
TEST(ContinuousDesign, ATargetOutOfReachGivesTheTrendsRange) {
    const DesignOutcome outcome = SolveContinuousDesign(RequestOf(DesignInput::BladeAngle, 5, 85, Figure::Hp, 0.012));
    EXPECT_EQ(outcome.status, DesignStatus::OutOfReach);
    EXPECT_TRUE(outcome.solutions.empty());
    EXPECT_TRUE(outcome.anyPointSolved);
    EXPECT_NEAR(outcome.reachedMax, ModelHpMaximum().second, 1e-13);
    EXPECT_NEAR(outcome.reachedMin, ModelHpMm(85), 1e-13);
    EXPECT_EQ(outcome.runs, 0);
}

struct ReproduceCase {
    const char* name;
    DesignInput vary;
    double from, to;
    Figure target;
    double value;
    double load;  // N/m; 0: the gap as typed
    std::size_t solutions;
    UnitMode unit = UnitMode::Millimetre;
    ColourProperties colour = {};  // for a coat weight as the target
};

class ContinuousDesignSolutions : public ::testing::TestWithParam<ReproduceCase> {};

// A solution's texts, read as a run reads them, give its continuous figures
// to the last bit, and the grid's run of them its grid figures; under a
// load the gap carries the load on the continuous solution.
TEST_P(ContinuousDesignSolutions, TextsReproduceBothFigures) {
    const ReproduceCase& c = GetParam();
    DesignRequest request = RequestOf(c.vary, c.from, c.to, c.target, c.value, c.load);
    request.unit = c.unit;
    request.colour = c.colour;
    if (c.unit == UnitMode::Centimetre) request.texts = {"0.5", "0.002", "0.01", "60", "200", "0.005"};
    const DesignOutcome outcome = SolveDesignOn(request);
    ASSERT_EQ(outcome.status, DesignStatus::Solved) << outcome.message;
    EXPECT_EQ(outcome.on, SolveOn::Continuous);
    ASSERT_EQ(outcome.solutions.size(), c.solutions);
    auto state = std::make_unique<RunState>();
    for (const DesignSolution& s : outcome.solutions) {
        SCOPED_TRACE(s.variedText);
        EXPECT_TRUE(s.withinTolerance);
        EXPECT_NEAR(s.achieved, c.value, ContinuousTargetRelativeTolerance * c.value);
        RunParameters p;
        ASSERT_TRUE(ReadParameters(p, c.unit, s.texts, test::Dot));
        const ContinuousFigures again = WithCoatWeights(ContinuousFiguresOf(p, ClosedFormSolution(p), c.unit), c.unit,
                                                        c.colour);
        EXPECT_EQ(*ContinuousValueOf(again, c.target), s.achieved);
        EXPECT_EQ(again.Pmax, s.continuous.Pmax);
        EXPECT_EQ(again.Load, s.continuous.Load);
        if (c.load > 0 || c.vary == DesignInput::Load) {
            const double load = c.vary == DesignInput::Load ? s.varied : c.load;
            EXPECT_NEAR(again.Load, load, 1e-12 * load);
        } else {
            EXPECT_EQ(s.texts[static_cast<int>(c.vary)], s.variedText);
        }
        ASSERT_TRUE(s.gridSolved) << s.gridMessage;
        ASSERT_EQ(SolveConditions(*state, c.unit, s.texts, test::Dot, test::OneThread()).status,
                  ConditionsStatus::Solved);
        const RunFigures grid = WithCoatWeights(FiguresOf(*state), c.unit, c.colour);
        EXPECT_EQ(grid.Hp, s.figures.Hp);
        EXPECT_EQ(grid.Load, s.figures.Load);
        // The grid run's continuous twins are the solution's own.
        EXPECT_EQ(grid.HpContinuous, s.continuous.Hp);
        EXPECT_EQ(grid.LoadContinuous, s.continuous.Load);
        EXPECT_EQ(grid.CoatWeight, s.figures.CoatWeight);
        EXPECT_EQ(grid.CoatWeightContinuous, s.continuous.CoatWeight);
        EXPECT_EQ(grid.DryCoatWeightContinuous, s.continuous.DryCoatWeight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ContinuousDesignSolutions,
    ::testing::Values(
        ReproduceCase{"PmaxOverTheAngle", DesignInput::BladeAngle, 5, 85, Figure::Pmax, 2000, 0, 1},
        ReproduceCase{"LoadOverTheGapByRatio", DesignInput::MinimumGap, 0.005, 0.2, Figure::Load, 0.1, 0, 1},
        ReproduceCase{"QOverTheSpeedDownward", DesignInput::SurfaceSpeed, 3000, 1000, Figure::Q, 15, 0, 1},
        ReproduceCase{"HpOverTheSpeedUnderALoad", DesignInput::SurfaceSpeed, 1000, 3000, Figure::Hp, 0.003, 0.3,
                      1},
        ReproduceCase{"PmaxOverTheLoad", DesignInput::Load, 0.05, 0.5, Figure::Pmax, 2000, 0, 1},
        ReproduceCase{"HpOverTheAngleInCentimetres", DesignInput::BladeAngle, 5, 45, Figure::Hp, 0.001082, 0, 2,
                      UnitMode::Centimetre},
        // 12 g/m2 of a colour of 1600 kg/m3: a film of 7.5 um, in either unit.
        ReproduceCase{"CoatWeightOverTheGap", DesignInput::MinimumGap, 0.005, 0.05, Figure::CoatWeight, 12, 0, 1,
                      UnitMode::Millimetre, {std::nullopt, 1600}},
        ReproduceCase{"CoatWeightOverTheGapInCentimetres", DesignInput::MinimumGap, 0.0005, 0.005,
                      Figure::CoatWeight, 12, 0, 1, UnitMode::Centimetre, {std::nullopt, 1600}},
        ReproduceCase{"DryCoatWeightOverTheSpeedUnderALoad", DesignInput::SurfaceSpeed, 1000, 3000,
                      Figure::DryCoatWeight, 3.12, 0.3, 1, UnitMode::Millimetre, {0.65, 1600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContinuousDesign, RefusedEverywhereIsTheRunsRefusal) {
    const DesignOutcome outcome =
        SolveContinuousDesign(RequestOf(DesignInput::BladeAngle, 90, 120, Figure::Hp, 0.01));
    EXPECT_EQ(outcome.status, DesignStatus::InputRefused);
    EXPECT_EQ(outcome.message, "Input data is not proper, try again!");
    EXPECT_EQ(outcome.firstUnsolvedAt, 90);
    EXPECT_EQ(outcome.runs, 0);
}

// A closed form that faults at every point (no gap at all) is the run's
// fault, with its likely cause.
TEST(ContinuousDesign, FaultedEverywhereIsTheFault) {
    DesignRequest request = RequestOf(DesignInput::SurfaceSpeed, 1000, 3000, Figure::Hp, 0.01);
    request.texts[static_cast<int>(InputField::MinimumGap)] = "0";
    const DesignOutcome outcome = SolveContinuousDesign(request);
    EXPECT_EQ(outcome.status, DesignStatus::Failed);
    EXPECT_NE(outcome.firstUnsolvedFault, CalculationFault::None);
    EXPECT_EQ(outcome.message, outcome.firstUnsolvedMessage);
    EXPECT_FALSE(outcome.firstUnsolvedCause.empty());
    EXPECT_EQ(outcome.runs, 0);
}

// Points that cannot be read split the range: the roots on the side that
// reads are found, and the others counted.
TEST(ContinuousDesign, PartlyRefusedRangeStillSolves) {
    const DesignOutcome outcome =
        SolveContinuousDesign(RequestOf(DesignInput::BladeAngle, 30, 100, Figure::Hp, 0.0105));
    ASSERT_EQ(outcome.status, DesignStatus::Solved);
    EXPECT_EQ(outcome.solutions.size(), 1u);
    EXPECT_GT(outcome.unsolvedPoints, 0);
    EXPECT_GE(outcome.firstUnsolvedAt, 90);
    EXPECT_EQ(outcome.firstUnsolvedMessage, "Input data is not proper, try again!");
}

// Under a load that no gap carries on the continuous solution no point
// solves: nothing is reached, and the first point says why.
TEST(ContinuousDesign, ALoadNoGapCarriesSolvesNoPoint) {
    const DesignOutcome outcome =
        SolveContinuousDesign(RequestOf(DesignInput::BladeAngle, 10, 80, Figure::Hp, 0.0104, 1e300));
    EXPECT_EQ(outcome.status, DesignStatus::OutOfReach);
    EXPECT_FALSE(outcome.anyPointSolved);
    EXPECT_EQ(outcome.firstUnsolvedAt, 10);
    EXPECT_EQ(outcome.firstUnsolvedMessage, "no gap from 0.0001 to 5 mm carries 1e+300 N/m on the continuous solution");
}

// --on grid is the grid's design, as it was.
TEST(ContinuousDesign, OnTheGridIsTheGridsDesign) {
    DesignRequest request = RequestOf(DesignInput::BladeAngle, 5, 45, Figure::Hp, 0.01082);
    request.on = SolveOn::Grid;
    const DesignOutcome on = SolveDesignOn(request);
    const DesignOutcome grid = SolveDesign(request);
    EXPECT_EQ(on.on, SolveOn::Grid);
    EXPECT_EQ(Varied(on), Varied(grid));
    EXPECT_EQ(on.runs, grid.runs);
    EXPECT_EQ(on.scanPoints, DesignScanSteps + 1);
}

}  // namespace
}  // namespace vantrel
