/*
 * Puts conditions that cannot be solved through SolveConditions and then RunCalculation, and
 * expects both to end as Failed with the same fault, message and cause. The table near the end
 * holds one set of inputs per row, and each row becomes a test of its own. Both calls work on one
 * RunState, so the run starts from whatever the failed solve left there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DefaultRun.h"
#include "Styles.h"
#include "model/FloatFault.h"
#include "model/ShootingSearch.h"
#include "run/CalculationRun.h"
#include "run/FaultCause.h"
#include "run/SolveConditions.h"

namespace vantrel {
namespace {

struct FaultCase {
    // Serves as the test's suffix and the report's file name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // In order: bead width, minimum gap, ht, angle in degrees, surface speed, viscosity.
    InputTexts texts;
    CalculationFault fault;
    const char* message;
    const char* cause;
};

class CalculationFaultTest : public ::testing::TestWithParam<FaultCase> {};

// A run and a headless solve carry the fault that ended them as a value,
// with its message and the likely cause read from that value.
TEST_P(CalculationFaultTest, OutcomeCarriesTheFaultAndItsCause) {
    const FaultCase& c = GetParam();
    auto state = std::make_unique<RunState>();
    const ConditionsOutcome solved = SolveConditions(*state, UnitMode::Millimetre, c.texts, test::Dot, test::OneThread());
    EXPECT_EQ(solved.status, ConditionsStatus::Failed);
    EXPECT_EQ(solved.fault, c.fault);
    EXPECT_EQ(solved.message, c.message);
    EXPECT_EQ(solved.likelyCause, c.cause);

    // A file per case keeps cases run side by side apart: a report that another run is writing
    // would give FileNotCreated instead of Failed.
    RunRequest request{UnitMode::Millimetre, c.texts, ReportTarget::Named(::testing::TempDir() + c.name + ".txt"),
                       test::Dot};
    const RunOutcome run = RunCalculation(*state, request, test::OneThread());
    EXPECT_EQ(run.status, RunStatus::Failed);
    EXPECT_EQ(run.fault, c.fault);
    EXPECT_EQ(run.errorMessage, c.message);
    EXPECT_EQ(run.likelyCause, c.cause);
}

// BeadOnTheLand: 6 / sin(60°) is about 6.93, more than the bead width of 5. FluxBelowTheDoubles:
// 1e-300 x 1e-30 = 1e-330, below the smallest subnormal of about 4.9e-324, so the product rounds
// to 0 although neither input is 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, CalculationFaultTest,
    ::testing::Values(
        FaultCase{"ZeroGap", {"5.0", "0", "0.1", "60.0", "2000.0", "0.005"}, CalculationFault::DivisionByZero,
                  DivisionByZeroMessage, "Likely cause: the minimum gap is 0."},
        FaultCase{"ZeroSpeed", {"5.0", "0.02", "0.1", "60.0", "0", "0.005"}, CalculationFault::InvalidOperation,
                  InvalidOperationMessage,
                  "Likely cause: the surface speed is 0, so the coating thickness Q / U has no value."},
        FaultCase{"BeadOnTheLand", {"5.0", "0.02", "6", "60.0", "2000.0", "0.005"}, CalculationFault::InvalidOperation,
                  InvalidOperationMessage,
                  "Likely cause: the whole bead lies on the blade's land (bead width at most ht / sin(theta)), where "
                  "the pressure is zero everywhere and P/Pmax has no value."},
        FaultCase{"FluxBelowTheDoubles", {"5.0", "1e-30", "0.1", "60.0", "1e-300", "0.005"},
                  CalculationFault::SearchDidNotEnd, SearchDidNotEndMessage,
                  "Likely cause: the flux U x H0 lies below the range of doubles, so the search's steps cannot move "
                  "the flow rate."}),
    [](const auto& info) { return std::string(info.param.name); });

// An error of the report is no fault of the calculation: it has no cause
// in the conditions.
TEST(CalculationFault, NoneHasNoCause) {
    // An empty string, not a placeholder sentence, means no cause.
    EXPECT_EQ(LikelyFaultCause(test::DefaultParameters(), CalculationFault::None), "");
}

}  // namespace
}  // namespace vantrel
