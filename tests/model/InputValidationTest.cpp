/*
 * Pins down which run parameters ParametersFitModel accepts and which it refuses. Each case after
 * the first takes the default run's parameters and changes one field through With, so a wrong
 * answer points at that field alone. The parameterised test then compares the answer with the
 * expected one in both directions, so refusing too much fails as surely as accepting too much.
 */
#include "model/InputValidation.h"

#include <gtest/gtest.h>

#include "DefaultRun.h"

namespace vantrel {
namespace {

struct BoundCase {
    const char* name;
    RunParameters p;
    bool fits;
};

// Takes a plain function pointer, so the lambdas passed to it cannot capture. The change is made
// to a copy, and no case affects another.
RunParameters With(void (*change)(RunParameters&)) {
    RunParameters p = test::DefaultParameters();
    change(p);
    return p;
}

class ParametersFitModelTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ParametersFitModelTest, RefusesOnlyWhatTheModelCannotTake) {
    EXPECT_EQ(ParametersFitModel(GetParam().p), GetParam().fits);
}

// The width cases follow the node count, L / 0.001 rounded to nearest: 0.00049 gives 0 intervals
// and is refused, 0.001 gives 1, and 6.0 gives 6000, the largest grid. Zeros are accepted even
// where the solver later stops on a floating-point fault.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ParametersFitModelTest,
    ::testing::Values(BoundCase{"Default", test::DefaultParameters(), true},
                      BoundCase{"OneInterval", With([](RunParameters& p) { p.L = 0.001; }), true},
                      BoundCase{"SingleNode", With([](RunParameters& p) { p.L = 0.00049; }), false},
                      BoundCase{"LargestGrid", With([](RunParameters& p) { p.L = 6.0; }), true},
                      BoundCase{"BeyondArrays", With([](RunParameters& p) { p.L = 6.001; }), false},
                      BoundCase{"NegativeWidth", With([](RunParameters& p) { p.L = -0.5; }), false},
                      BoundCase{"HugeWidth", With([](RunParameters& p) { p.L = 1e308; }), false},
                      BoundCase{"ZeroGap", With([](RunParameters& p) { p.H0 = 0; }), true},
                      BoundCase{"NegativeGap", With([](RunParameters& p) { p.H0 = -1e-9; }), false},
                      BoundCase{"ZeroThickness", With([](RunParameters& p) { p.ht = 0; }), true},
                      BoundCase{"NegativeThickness", With([](RunParameters& p) { p.ht = -0.01; }), false},
                      BoundCase{"ZeroSpeed", With([](RunParameters& p) { p.U = 0; }), true},
                      BoundCase{"NegativeSpeed", With([](RunParameters& p) { p.U = -200; }), false},
                      BoundCase{"ZeroViscosity", With([](RunParameters& p) { p.mu = 0; }), true},
                      BoundCase{"NegativeViscosity", With([](RunParameters& p) { p.mu = -0.005; }), false},
                      BoundCase{"ZeroAngle", With([](RunParameters& p) { p.theta = 0; }), true},
                      BoundCase{"NegativeAngle", With([](RunParameters& p) { p.theta = -1; }), false},
                      BoundCase{"JustBelowRightAngle", With([](RunParameters& p) { p.theta = 89.999; }), true},
                      BoundCase{"RightAngle", With([](RunParameters& p) { p.theta = 90; }), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
