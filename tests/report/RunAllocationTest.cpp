// A run takes no memory on its path: the solver works in the run state, and
// the report builds each line in a buffer of its own on the stack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "TempFolder.h"
#include "model/DerivedProfiles.h"
#include "model/FloatFault.h"
#include "model/PressureSolver.h"
#include "report/ReportWriter.h"

namespace {

thread_local bool counting = false;
thread_local int allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vantrel {
namespace {

class AllocationScope {
public:
    AllocationScope() {
        allocations = 0;
        counting = true;
    }
    ~AllocationScope() { counting = false; }
    int Count() const { return allocations; }
};

TEST(RunAllocation, SolvingAndEveryWritingPhaseAllocateNothing) {
    {
        // The count must see what a run would take.
        AllocationScope scope;
        const std::string heap(64, 'x');
        ASSERT_EQ(scope.Count(), 1);
    }
    test::TempFolder folder;
    const std::string name = "result.txt";
    for (UnitMode unit : {UnitMode::Millimetre, UnitMode::Centimetre}) {
        auto state = std::make_unique<RunState>();
        state->Unit = unit;
        state->Parameters = {6.0, 0.002, 0.01, 0.005, 200, 30};  // the largest grid
        AllocationScope scope;
        FloatEnvironmentScope environment;
        ASSERT_TRUE(WriteConditions(*state, name));
        ASSERT_TRUE(WriteResultsHeader(*state, name));
        SolvePressure(*state);
        ComputeProfiles(*state);
        ASSERT_TRUE(WriteResults(*state, name));
        EXPECT_EQ(scope.Count(), 0);
    }
}

}  // namespace
}  // namespace vantrel
