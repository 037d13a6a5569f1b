// A run takes no memory on its path: the solver works in the run state, and
// the report builds each line in a buffer of its own on the stack. The
// first large run of a context starts its worker and gives it its scratch
// (the report's later rows, the profiles' kept values), kept for the
// context's life; no run after it takes any.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DefaultRun.h"
#include "AllocationCount.h"
#include "Styles.h"
#include "TempFolder.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "report/ReportWriter.h"

namespace vantrel {
namespace {

TEST(RunAllocation, SolvingAndEveryWritingPhaseAllocateNothing) {
    {
        // The count must see what a run would take.
        test::AllocationCount scope;
        const std::string heap(64, 'x');
        ASSERT_EQ(scope.Count(), 1u);
    }
    test::TempFolder folder;
    const std::string name = "result.txt";
    const std::unique_ptr<RunContext> context = RunContext::WithWorker();
    for (UnitMode unit : {UnitMode::Millimetre, UnitMode::Centimetre, UnitMode::Millimetre}) {
        auto state = std::make_unique<RunState>();
        state->Unit = unit;
        state->Parameters = {6.0, 0.002, 0.01, 0.005, 200, 30};  // the largest grid
        {
            // The program's first large report.
            FloatEnvironmentScope environment;
            ASSERT_TRUE(WriteConditions(*state, name, test::Dot));
            SolvePressure(*state, *context);
            ComputeProfiles(*state, *context);
            ASSERT_TRUE(WriteResults(*state, name, test::Dot, *context));
        }
        test::AllocationCount scope;
        FloatEnvironmentScope environment;
        ASSERT_TRUE(WriteConditions(*state, name, test::Dot));
        ASSERT_TRUE(WriteResultsHeader(*state, name));
        SolvePressure(*state, *context);
        ComputeProfiles(*state, *context);
        ASSERT_TRUE(WriteResults(*state, name, test::Dot, *context));
        EXPECT_EQ(scope.Count(), 0u);
    }
}

}  // namespace
}  // namespace vantrel
