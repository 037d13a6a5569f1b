#pragma once
#include <cstdint>

namespace vantrel::test {

// Counts the allocations made while a scope is open, by any thread (a run's
// background worker included): what a run takes from the heap, for the
// benchmarks and the tests. The
// program that links AllocationCount.cpp gets its counting operator new.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::uint64_t Count() const;

private:
    std::uint64_t start_;
};

}  // namespace vantrel::test
