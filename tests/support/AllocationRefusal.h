#pragma once
#include <cstddef>
#include <functional>

namespace vantrel::test {

// Makes operator new fail at chosen allocations while a scope is open, as it
// fails in a process that meets its memory limit. `refuse` is asked for each
// allocation, by any thread, with its size and whether it is made on the
// thread that opened the scope; it must not allocate. The program that links
// AllocationRefusal.cpp gets its refusing operator new, and its calloc
// when it links with -Wl,--wrap=calloc (run states come from calloc).
class AllocationRefusal {
public:
    using Rule = std::function<bool(std::size_t size, bool onOpeningThread)>;
    explicit AllocationRefusal(Rule refuse);
    ~AllocationRefusal();
    AllocationRefusal(const AllocationRefusal&) = delete;
    AllocationRefusal& operator=(const AllocationRefusal&) = delete;

private:
    Rule refuse_;
};

}  // namespace vantrel::test
