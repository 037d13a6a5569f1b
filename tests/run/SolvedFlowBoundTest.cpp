#include "model/SolvedFlowBound.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "DefaultRun.h"
#include "model/FloatFault.h"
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

}  // namespace
}  // namespace vantrel
