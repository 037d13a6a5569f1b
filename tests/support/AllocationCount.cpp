#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Process-wide: a run hands a large report's rows to a second thread, whose
// allocations are the run's too.
std::atomic<int> counting{0};
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
    if (counting > 0) ++allocations;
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

namespace vantrel::test {

AllocationCount::AllocationCount() : start_(allocations) { ++counting; }
AllocationCount::~AllocationCount() { --counting; }
std::uint64_t AllocationCount::Count() const { return allocations - start_; }

}  // namespace vantrel::test
