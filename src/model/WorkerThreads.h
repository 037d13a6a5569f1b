#pragma once
// The one place where the program starts threads: every worker of a sweep,
// a design, a live study, a run's background worker and a window's or a
// module's background task is started here, under one policy for a system
// that refuses a thread.
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace vantrel {

// Threads that each run one task, joined when the group ends (or at Join).
// A system under a limit on threads or memory may refuse one: Start then
// returns false and the caller goes on with the threads it has, or does
// the work itself. The tasks must not throw: each catches what it must
// pass on.
class ThreadGroup {
public:
    ThreadGroup() = default;
    ~ThreadGroup() { Join(); }
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;

    // Starts `task` on a thread of its own; false, having run nothing, when
    // the system refuses the thread (or the memory to keep it).
    bool Start(std::function<void()> task) noexcept;
    // Waits for every task started.
    void Join() noexcept;
    std::size_t Started() const { return threads_.size(); }

private:
    std::vector<std::thread> threads_;
};

// The threads of work asked for with 0: one per core (at least one).
unsigned OnePerCore();

}  // namespace vantrel
