#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int counting = 0;
thread_local std::uint64_t allocations = 0;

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
