#include "AllocationRefusal.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

std::atomic<const vantrel::test::AllocationRefusal::Rule*> rule{nullptr};
thread_local bool openingThread = false;

void* Allocate(std::size_t size) {
    if (const auto* refuse = rule.load(); refuse != nullptr && (*refuse)(size, openingThread)) {
        throw std::bad_alloc();
    }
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

AllocationRefusal::AllocationRefusal(Rule refuse) : refuse_(std::move(refuse)) {
    openingThread = true;
    rule = &refuse_;
}

AllocationRefusal::~AllocationRefusal() {
    rule = nullptr;
    openingThread = false;
}

}  // namespace vantrel::test
