/*
 * Checks one Runge-Kutta-Gill step, which updates y in place and gets its derivatives from a
 * callback. The first tests compare it with results that can be worked out by hand, then one
 * applies it to the pressure law. The last holds the written-out step for a constant derivative to
 * the general step, bit for bit and flag for flag.
 */
#include "model/RungeKuttaGill.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>
#include <vector>

#include "DefaultRun.h"
#include "model/FloatFault.h"
#include "model/LubricationLaw.h"

namespace vantrel {
namespace {

// The exact answer is 1000 x -0.001 = -1; the excess of about 3.3e-12 is part of the expected
// result, so more precise coefficients would fail here.
TEST(RungeKuttaGill, ConstantDerivativeCarriesTheCoefficientsError) {
    double y[1] = {0};
    RungeKuttaGill(1, y, 0.0, -0.001, [](double* f, const double*, double) { f[0] = 1000; });
    EXPECT_EQ(y[0], -1.0000000000033333);
}

// The Taylor sum to fourth order is 1.10517083333333; the expected value lies about 3.3e-13 above
// it.
TEST(RungeKuttaGill, ExponentialStepDiffersFromTaylorOnlyByCoefficients) {
    double y[1] = {1};
    RungeKuttaGill(1, y, 0.0, 0.1, [](double* f, const double* s, double) { f[0] = s[0]; });
    EXPECT_EQ(y[0], 1.1051708333336627);
}

// The exact integral is 0.1^4 / 4 = 0.000025.
TEST(RungeKuttaGill, CubicIsIntegratedExactlyToRounding) {
    double y[1] = {0};
    RungeKuttaGill(1, y, 0.0, 0.1, [](double* f, const double*, double x) { f[0] = x * x * x; });
    EXPECT_NEAR(y[0], 0.000025, 1e-18);
}

TEST(RungeKuttaGill, NoEquationsStillEvaluatesAtTheFourAbscissae) {
    std::vector<double> seen;
    double y[1] = {42};
    RungeKuttaGill(0, y, 0.5, -0.001, [&](double*, const double*, double x) { seen.push_back(x); });
    EXPECT_EQ(y[0], 42);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], 0.5);
    EXPECT_EQ(seen[1], 0.4995);
    EXPECT_EQ(seen[2], 0.4995);
    EXPECT_EQ(seen[3], 0.499);
}

TEST(RungeKuttaGill, PressureStepAtTheUpstreamGapOfTheDefaultRun) {
    auto state = test::NewRunState();
    state->Results.Hp = 0.001;
    state->CurrentGap = 0.8480254038;
    double f[1];
    // The null pressure pointer works because the gradient depends on the gap and Hp held in the
    // state, so the step below is simply -0.001 times f[0].
    PressureGradient(*state, f, nullptr, 0);
    EXPECT_NEAR(f[0], 8.3235399288, 1e-9);
    double y[1] = {0};
    RungeKuttaGill(1, y, 0.0, -0.001, [&](double* d, const double* s, double x) { PressureGradient(*state, d, s, x); });
    EXPECT_NEAR(y[0], -0.0083235399288, 1e-12);
}

TEST(RungeKuttaGill, WrittenOutConstantStepIsTheGeneralStep) {
    // Ordinary, tiny, subnormal and huge derivatives (the last overflows
    // in k), each with the flags it raises.
    const double cases[][3] = {{0, -0.001, 1000},           {12.5, -0.001, -8.3235399288},
                               {-3e-300, -0.001, 1e-20},    {1, 0.1, 4.9406564584124654e-324},
                               {-0.0, -0.001, 0},           {5, -0.001, 1.7e308},
                               {1e308, -0.001, -1.7e308},   {0.25, 0.001, 3.3333333333333335}};
    for (const auto& c : cases) {
        FloatEnvironmentScope environment;
        double general[1] = {c[0]};
        RungeKuttaGill(1, general, 0.5, c[1], [&c](double* f, const double*, double) { f[0] = c[2]; });
        const int generalFlags = RaisedFaultFlags();
        // Clears the general step's flags, so that those read below belong to the written-out step
        // alone.
        std::feclearexcept(FE_ALL_EXCEPT);
        const double written = RungeKuttaGillConstantStep(c[0], c[1], c[2]);
        Settle(written);
        // Comparing bytes tells -0.0 from 0.0, which == would not.
        EXPECT_EQ(std::memcmp(&written, &general[0], sizeof written), 0) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_EQ(RaisedFaultFlags(), generalFlags) << c[0] << " " << c[1] << " " << c[2];
    }
}

}  // namespace
}  // namespace vantrel
