// The design's scan leaves to the pass model the points far from its target
// and from the range's extremes; it is held here to the scan that runs
// every point, outcome for outcome and bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "study/DesignSolver.h"

namespace vantrel {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameFigures(const RunFigures& a, const RunFigures& b) {
    const double left[] = {a.Q, a.Hp, a.HpRatio, a.Pmax, a.xPmax, a.Load, a.HpContinuous, a.PmaxContinuous,
                           a.xPmaxContinuous, a.LoadContinuous, a.SlopeRatio};
    const double right[] = {b.Q, b.Hp, b.HpRatio, b.Pmax, b.xPmax, b.Load, b.HpContinuous, b.PmaxContinuous,
                            b.xPmaxContinuous, b.LoadContinuous, b.SlopeRatio};
    for (std::size_t i = 0; i < std::size(left); ++i) EXPECT_TRUE(SameBits(left[i], right[i])) << "figure " << i;
}

void ExpectSameOutcome(const DesignOutcome& model, const DesignOutcome& plain) {
    EXPECT_EQ(model.status, plain.status);
    EXPECT_EQ(model.message, plain.message);
    EXPECT_EQ(model.anyPointSolved, plain.anyPointSolved);
    EXPECT_TRUE(SameBits(model.reachedMin, plain.reachedMin)) << model.reachedMin << " " << plain.reachedMin;
    EXPECT_TRUE(SameBits(model.reachedMax, plain.reachedMax)) << model.reachedMax << " " << plain.reachedMax;
    EXPECT_EQ(model.scanPoints, plain.scanPoints);
    EXPECT_EQ(model.unsolvedPoints, plain.unsolvedPoints);
    EXPECT_TRUE(SameBits(model.firstUnsolvedAt, plain.firstUnsolvedAt));
    EXPECT_EQ(model.firstUnsolvedMessage, plain.firstUnsolvedMessage);
    EXPECT_EQ(model.runs, plain.runs);
    ASSERT_EQ(model.solutions.size(), plain.solutions.size());
    for (std::size_t i = 0; i < model.solutions.size(); ++i) {
        const DesignSolution& a = model.solutions[i];
        const DesignSolution& b = plain.solutions[i];
        EXPECT_EQ(a.texts, b.texts);
        EXPECT_EQ(a.variedText, b.variedText);
        EXPECT_TRUE(SameBits(a.varied, b.varied));
        EXPECT_TRUE(SameBits(a.achieved, b.achieved));
        EXPECT_EQ(a.withinTolerance, b.withinTolerance);
        ExpectSameFigures(a.figures, b.figures);
    }
}

void ExpectSameAsEveryPointRun(const DesignRequest& request) {
    const DesignOutcome plain = SolveDesign(request, DesignSeams{true, 1});
    {
        SCOPED_TRACE("on the model");
        ExpectSameOutcome(SolveDesign(request), plain);
    }
    {
        SCOPED_TRACE("margins widened");
        ExpectSameOutcome(SolveDesign(request, DesignSeams{false, 1e6L}), plain);
    }
}

struct Range {
    DesignInput vary;
    double from, to;
};

// Each input over a stretch that users scan, some reaching into what the
// run refuses (a negative thickness, an angle past 90 degrees) or what no
// grid holds (a bead too short for two nodes).
const Range Ranges[] = {
    {DesignInput::BladeAngle, 5, 45},      {DesignInput::BladeAngle, 80, 100},
    {DesignInput::BeadWidth, 0.01, 30},    {DesignInput::MinimumGap, 0.002, 0.2},
    {DesignInput::BladeThickness, -0.1, 0.5}, {DesignInput::SurfaceSpeed, 10, 8000},
    {DesignInput::Viscosity, 0.0005, 2},   {DesignInput::BladeAngle, 45, 5},
};

DesignRequest Request(const Range& range, Figure target, double value) {
    DesignRequest r;
    r.texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    r.vary = range.vary;
    r.from = range.from;
    r.to = range.to;
    r.target = target;
    r.targetValue = value;
    r.scanSteps = 96;
    r.workers = 2;
    return r;
}

// Targets inside each range's reach (the quantity of the plain scan at a
// random fraction between its extremes, and its extremes themselves) and
// beyond it, so that both the brackets and the "range reaches" extremes
// are compared.
TEST(DesignOnModel, EqualsTheScanThatRunsEveryPoint) {
    std::mt19937_64 rng(24);
    for (const Range& range : Ranges) {
        for (const Figure target : {Figure::Hp, Figure::Q, Figure::Pmax}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(range.vary)) + " " + std::to_string(range.from) + ":" +
                         std::to_string(range.to) + " quantity " + std::to_string(static_cast<int>(target)));
            const DesignOutcome reach = SolveDesign(Request(range, target, 1e300), DesignSeams{true, 1});
            ExpectSameAsEveryPointRun(Request(range, target, 1e300));
            if (!reach.anyPointSolved) continue;
            const double low = reach.reachedMin;
            const double high = reach.reachedMax;
            std::vector<double> values = {low, high, low * 0.999, high * 1.001};
            for (int i = 0; i < 3; ++i) {
                values.push_back(low + (high - low) * std::uniform_real_distribution<double>(0, 1)(rng));
            }
            for (const double value : values) {
                SCOPED_TRACE(value);
                ExpectSameAsEveryPointRun(Request(range, target, value));
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace vantrel
