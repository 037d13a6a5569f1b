/*
 * Runs tasks on threads kept in one vector until Join waits for them and empties it.
 */
#include "model/WorkerThreads.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace vantrel {

bool ThreadGroup::Start(std::function<void()> task) noexcept {
    try {
        // Room is made first, so a failed allocation surfaces before the task can run.
        threads_.reserve(threads_.size() + 1);
        threads_.emplace_back(std::move(task));
        return true;
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

void ThreadGroup::Join() noexcept {
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

// hardware_concurrency may return 0 when the count is unknown; that becomes 1.
unsigned OnePerCore() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace vantrel
