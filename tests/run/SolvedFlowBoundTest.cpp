#include "model/SolvedFlowBound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "model/ShootingSearch.h"
#include "reference/PlainSolver.h"
#include "run/CalculationRun.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Conditions over the ranges users type (mm), with short beads, no land,
// steep and shallow blades among them.
InputTexts Generated(std::mt19937_64& rng) {
    auto pick = [&rng](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
    return {Fixed(pick(0.05, 30), 2), Fixed(pick(0.002, 0.2), 4), Fixed(pick(0, 0.5), 3),
            Fixed(pick(1, 89), 1),    Fixed(pick(10, 8000), 0),   Fixed(pick(0.0005, 2), 4)};
}

// Holds the model's bound of one condition to the run of the same texts:
// a bounded run solves, with its stored Q, Hp and Pmax inside the bound.
// True when the condition was bounded.
bool HoldToRun(const InputTexts& texts, long double marginScale = 1) {
    SCOPED_TRACE(texts[0] + " " + texts[1] + " " + texts[2] + " " + texts[3] + " " + texts[4] + " " + texts[5]);
    const auto modelState = std::make_unique<RunState>();
    std::optional<SolvedFlowBound> bound;
    {
        FloatEnvironmentScope environment;
        if (!ReadInputs(*modelState, UnitMode::Millimetre, texts, NumberStyle{})) return false;
        bound = BoundSolvedFlow(*modelState, marginScale);
        EXPECT_EQ(RaisedFaultFlags(), 0);
    }
    if (!bound) return false;
    const auto state = std::make_unique<RunState>();
    const ConditionsOutcome run =
        SolveConditions(*state, UnitMode::Millimetre, texts, NumberStyle{}, test::OneThread(), ProfileUse::FiguresOnly);
    EXPECT_EQ(run.status, ConditionsStatus::Solved) << run.message;
    const RunResults& r = state->Results;
    EXPECT_LE(bound->HpLow, r.Hp);
    EXPECT_GE(bound->HpHigh, r.Hp);
    EXPECT_LE(bound->QLow, r.Q);
    EXPECT_GE(bound->QHigh, r.Q);
    EXPECT_LE(bound->PmaxLow, r.Pmax);
    EXPECT_GE(bound->PmaxHigh, r.Pmax);
    return true;
}

TEST(SolvedFlowBound, TheDefaultRunIsBoundedTightly) {
    const InputTexts texts = {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"};
    ASSERT_TRUE(HoldToRun(texts));
    const auto state = std::make_unique<RunState>();
    FloatEnvironmentScope environment;
    ASSERT_TRUE(ReadInputs(*state, UnitMode::Millimetre, texts, NumberStyle{}));
    const std::optional<SolvedFlowBound> bound = BoundSolvedFlow(*state);
    ASSERT_TRUE(bound);
    // Far inside the design's tolerance of 1e-9: the scan can leave all
    // but the points next to a target to the model.
    EXPECT_LT(bound->HpHigh - bound->HpLow, 1e-11 * bound->HpLow);
}

// Every bounded condition of a generated set solves inside its bound; with
// the margins widened the bound still holds (it only grows, or gives way).
TEST(SolvedFlowBound, HoldsOnGeneratedConditions) {
    std::mt19937_64 rng(20270104);
    int bounded = 0;
    for (int i = 0; i < 1500; ++i) {
        const InputTexts texts = Generated(rng);
        bounded += HoldToRun(texts) ? 1 : 0;
        HoldToRun(texts, 1e4L);
        if (HasFailure()) return;
    }
    EXPECT_GT(bounded, 0);
}

// What the run refuses or cannot solve is never bounded: the design runs it.
TEST(SolvedFlowBound, GivesNothingForRunsThatDoNotSolve) {
    const InputTexts cases[] = {
        {"5.0", "0.02", "0.1", "60.0", "0", "0.005"},     // no speed: refused or degenerate
        {"5.0", "-0.02", "0.1", "60.0", "2000", "0.005"},  // refused
        {"0.02", "0.02", "0", "60.0", "2000.0", "0.005"},  // one node's bead: no model
        {"5.0", "0.02", "0.1", "60.0", "1e-300", "0.005"}, // speed at the bottom of the range
    };
    for (const InputTexts& texts : cases) {
        const auto state = std::make_unique<RunState>();
        FloatEnvironmentScope environment;
        if (!ReadInputs(*state, UnitMode::Millimetre, texts, NumberStyle{})) continue;
        EXPECT_FALSE(BoundSolvedFlow(*state)) << texts[0] << " " << texts[4];
        EXPECT_EQ(RaisedFaultFlags(), 0);
    }
}

// The run's state as its input step reads `texts` (mm).
std::unique_ptr<RunState> ReadState(const InputTexts& texts) {
    auto state = std::make_unique<RunState>();
    FloatEnvironmentScope environment;
    EXPECT_TRUE(ReadInputs(*state, UnitMode::Millimetre, texts, NumberStyle{}));
    return state;
}

// Whether the pressure search of `texts` ends when it may make at most
// `limit` bracketing steps.
bool SearchEndsWithin(const InputTexts& texts, int limit) {
    const auto state = ReadState(texts);
    FloatEnvironmentScope environment;
    try {
        detail::SolvePressure(*state, test::OneThread(), limit);
        return true;
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(), SearchDidNotEndMessage);
        return false;
    }
}

bool Bounded(const InputTexts& texts, int limit) {
    const auto state = ReadState(texts);
    FloatEnvironmentScope environment;
    const bool bounded = detail::BoundSolvedFlow(*state, 1, limit).has_value();
    EXPECT_EQ(RaisedFaultFlags(), 0);
    return bounded;
}

// The search gives up once its bracketing steps pass the caller's bound:
// the bound follows the same count, and gives way at the very limit where
// the run stops solving.
TEST(SolvedFlowBound, GivesWayWhereTheSearchRunsOutOfBracketingSteps) {
    const InputTexts cases[] = {
        {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"},
        {"12.5", "0.05", "0", "20.0", "500.0", "0.2"},
        {"2.0", "0.01", "0.05", "45.0", "1000.0", "0.05"},
    };
    for (const InputTexts& texts : cases) {
        SCOPED_TRACE(texts[0] + " " + texts[3]);
        EXPECT_TRUE(Bounded(texts, MaxBracketingSteps));
        int steps = 1;
        while (!SearchEndsWithin(texts, steps)) {
            ++steps;
            ASSERT_LT(steps, 1000);
        }
        EXPECT_TRUE(Bounded(texts, steps));
        EXPECT_TRUE(Bounded(texts, steps + 1));
        EXPECT_FALSE(Bounded(texts, steps - 1));
        EXPECT_FALSE(Bounded(texts, 0));
    }
}

// The falsi's chords, each case at one edge of what keeps their slope,
// intercept and false position finite and normal: a P[0] at the bottom of
// the double range, a slope that would be subnormal (or 0, and its
// quotient a division by zero), an intercept below the normal range, a
// slope or an intercept that could overflow, gradients outside the range.
TEST(SolvedFlowBound, FalsiChordsStayNormalOnlyInsideTheirLimits) {
    struct Case {
        long double smallestP0, largestP0, nearerD, fartherD;
        bool normal;
    };
    const Case cases[] = {
        {1e-10L, 1e3L, 1e3L, 1.01e3L, true},
        // The floor of |P[0]|.
        {0x1p-1000L, 1, 0x1p20L, 0x1p20L + 1, true},
        {0x1p-1001L, 1, 0x1p20L, 0x1p20L + 1, false},
        // The slope 2 smallest / width: at 2^-1000, and below it (the
        // subnormal slope of two tiny P[0] far apart).
        {0x1p-990L, 1, 0x1p20L, 0x1p20L + 0x1p11L, true},
        {0x1p-990L, 1, 0x1p20L, 0x1p20L + 0x1p12L, false},
        {0x1p-990L, 1, 0x1p100L, 0x1p101L, false},
        // The intercept, slope times |D|: at 2^-990, and below it.
        {0x1p-991L, 1, 0x1p-400L, 0x1p-399L, true},
        {0x1p-992L, 1, 0x1p-400L, 0x1p-399L, false},
        // The steepest slope, 2 largest / (2^-53 nearer), and it times |D|.
        {1, 0x1p936L, 0x1p-10L, 0x1p-9L, true},
        {1, 0x1p937L, 0x1p-10L, 0x1p-9L, false},
        {1, 0x1p900L, 0x1p40L, 0x1p86L, true},
        {1, 0x1p900L, 0x1p40L, 0x1p87L, false},
        // Gradients outside [2^-500, 2^500], or no bracket at all.
        {1e-10L, 1e3L, 0x1p-501L, 1, false},
        {1e-10L, 1e3L, 1, 0x1p501L, false},
        {1e-10L, 1e3L, 7, 7, false},
        {2e3L, 1e3L, 1e3L, 1.01e3L, false},
    };
    for (const Case& c : cases) {
        const detail::FalsiChords chords{c.smallestP0, c.largestP0, c.nearerD, c.fartherD};
        EXPECT_EQ(detail::FalsiStaysNormal(chords), c.normal)
            << static_cast<double>(c.smallestP0) << " " << static_cast<double>(c.largestP0) << " "
            << static_cast<double>(c.nearerD) << " " << static_cast<double>(c.fartherD);
    }
}

// Where H_1 / 2 lies in the band, the last step's k can be 0 and P[0] as
// small as anything: no floor.
TEST(SolvedFlowBound, GivesNoFloorOfP0WhereTheLastStepCanVanish) {
    const RunParameters p = test::DefaultParameters();
    const double H1 = 0.002;
    EXPECT_EQ(detail::SmallestNonzeroP0(p, H1, 0.0009, 0.0011), 0);
    EXPECT_EQ(detail::SmallestNonzeroP0(p, H1, 0.001, 0.0011), 0);
    EXPECT_EQ(detail::SmallestNonzeroP0(p, H1, 0.0009, 0.001), 0);
    EXPECT_GT(detail::SmallestNonzeroP0(p, H1, std::nextafter(0.001, 1.0), 0.0011), 0);
    EXPECT_GT(detail::SmallestNonzeroP0(p, H1, 0.0009, std::nextafter(0.001, 0.0)), 0);
    // Nearer H_1 / 2 the floor is lower.
    EXPECT_LT(detail::SmallestNonzeroP0(p, H1, 0.00101, 0.0011), detail::SmallestNonzeroP0(p, H1, 0.00102, 0.0011));
}

// The floor holds for the passes that decide near the crossing, whose P[0]
// is rounding alone: every pass of Hp within a few thousand ulps of the
// solved one, each P[0] 0 or above the floor of that Hp.
TEST(SolvedFlowBound, EveryNonzeroP0NearTheCrossingLiesAboveTheFloor) {
    const InputTexts cases[] = {
        {"5.0", "0.02", "0.1", "60.0", "2000.0", "0.005"},
        {"0.8", "0.004", "0.3", "75.0", "7000.0", "0.001"},
        {"30.0", "0.2", "0", "3.0", "15.0", "2.0"},
    };
    for (const InputTexts& texts : cases) {
        SCOPED_TRACE(texts[0]);
        const auto state = ReadState(texts);
        FloatEnvironmentScope environment;
        reference::SolvePressurePlain(*state);
        const double solved = state->Results.Hp;
        long double smallest = INFINITY;
        int zeros = 0;
        bool positive = false;
        bool negative = false;
        double Hp = solved;
        for (int j = 0; j < 3000; ++j) Hp = std::nextafter(Hp, 0.0);
        for (int j = 0; j < 6000; ++j, Hp = std::nextafter(Hp, 1.0)) {
            state->Results.Hp = Hp;
            reference::PlainStepsOnGrid(*state);
            const double P0 = state->Nodes.P[0];
            const long double floor = detail::SmallestNonzeroP0(state->Parameters, state->Nodes.H[1], Hp, Hp);
            ASSERT_GT(floor, 0);
            if (P0 == 0) {
                ++zeros;
                continue;
            }
            ASSERT_GE(std::fabs(static_cast<long double>(P0)), floor) << "Hp " << Hp;
            (P0 > 0 ? positive : negative) = true;
            smallest = std::fmin(smallest, std::fabs(static_cast<long double>(P0)) / floor);
        }
        // The sweep crosses the zero, where P[0] is rounding alone.
        EXPECT_TRUE(positive && negative) << smallest << " " << zeros;
    }
}

}  // namespace
}  // namespace vantrel
