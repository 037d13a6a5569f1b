#pragma once
#include <cstdint>

namespace vantrel::bench {

// Counts the allocations the calling thread makes while a scope is open:
// the benchmarks report what a run takes from the heap.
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

}  // namespace vantrel::bench
