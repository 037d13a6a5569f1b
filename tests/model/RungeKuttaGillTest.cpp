#include "model/RungeKuttaGill.h"

#include <gtest/gtest.h>

#include <vector>

#include "DefaultRun.h"
#include "model/LubricationLaw.h"

namespace vantrel {
namespace {

TEST(RungeKuttaGill, ConstantDerivativeCarriesTheCoefficientsError) {
    double y[1] = {0};
    RungeKuttaGill(1, y, 0.0, -0.001, [](double* f, const double*, double) { f[0] = 1000; });
    EXPECT_EQ(y[0], -1.0000000000033333);
}

TEST(RungeKuttaGill, ExponentialStepDiffersFromTaylorOnlyByCoefficients) {
    double y[1] = {1};
    RungeKuttaGill(1, y, 0.0, 0.1, [](double* f, const double* s, double) { f[0] = s[0]; });
    EXPECT_EQ(y[0], 1.1051708333336627);
}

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
    PressureGradient(*state, f, nullptr, 0);
    EXPECT_NEAR(f[0], 8.3235399288, 1e-9);
    double y[1] = {0};
    RungeKuttaGill(1, y, 0.0, -0.001, [&](double* d, const double* s, double x) { PressureGradient(*state, d, s, x); });
    EXPECT_NEAR(y[0], -0.0083235399288, 1e-12);
}

}  // namespace
}  // namespace vantrel
