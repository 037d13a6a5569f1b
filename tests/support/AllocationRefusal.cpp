/*
 * Global allocation operators and a calloc wrapper consult one shared rule before passing requests
 * to the C heap; opening a scope publishes its rule, closing it withdraws it.
 */
#include "AllocationRefusal.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Points into the open scope. There is one slot, so closing a nested scope leaves no rule.
std::atomic<const vantrel::test::AllocationRefusal::Rule*> rule{nullptr};
thread_local bool openingThread = false;

void* Allocate(std::size_t size) {
    if (const auto* refuse = rule.load(); refuse != nullptr && (*refuse)(size, openingThread)) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhaustion, so zero becomes one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Run states come zeroed from calloc: the test programs link with
// --wrap=calloc, so that their calls reach this one.
extern "C" void* __real_calloc(std::size_t count, std::size_t size);
extern "C" void* __wrap_calloc(std::size_t count, std::size_t size) {
    if (const auto* refuse = rule.load(); refuse != nullptr && (*refuse)(count * size, openingThread)) {
        // calloc reports failure by null, not by throwing.
        return nullptr;
    }
    return __real_calloc(count, size);
}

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
    // Cleared first, because refuse_ is destroyed after this body.
    rule = nullptr;
    openingThread = false;
}

}  // namespace vantrel::test
