#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

#include "model/WorkerThreads.h"

namespace vantrel {

// A second thread for the pieces of a run that can go beside the rest (a
// pass of the search's next step, the later half of the profiles or of a
// report's rows). A job is offered, not queued: while one caller holds the
// worker, another gets false and does its work itself. The worker keeps a
// scratch buffer for its holder, grown to the largest need seen and then
// kept, so that a run allocates nothing once the worker has served one
// like it.
class BackgroundWorker {
public:
    using Job = void (*)(void* context);

    // Starts the thread; throws std::system_error when the system refuses it.
    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Starts job(context) on the worker and returns true, or returns false
    // when another caller holds it. A caller that got true holds the worker
    // until it calls Release, after Wait.
    bool TryStart(Job job, void* context);

    // Returns once the started job has ended. The worker stays held, so
    // that its holder may still read what the job left in the scratch.
    void Wait();

    // Takes the started job back when the thread has not begun it yet (on
    // a busy machine it may not have had a core since): true, and the
    // holder does the job itself instead of waiting for the thread to be
    // scheduled. False once the thread has begun it; then Wait.
    bool TryTakeBack();

    // Frees the worker for the next caller; its scratch is then theirs.
    void Release();

    // At least `bytes` of memory for the holder's job, or null when it
    // cannot be had. Only the job, or its holder until it releases the
    // worker, may call this and use the memory.
    void* Scratch(std::size_t bytes);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Job job_ = nullptr;
    void* context_ = nullptr;
    bool held_ = false;                 // from a successful TryStart until its Wait
    std::atomic<bool> pending_{false};  // a job is waiting or running; set and cleared under the lock
    bool begun_ = false;                // the thread has begun the pending job
    bool stop_ = false;
    std::unique_ptr<std::max_align_t[]> scratch_;
    std::size_t scratchBytes_ = 0;
    ThreadGroup thread_;  // last: started once everything it reads exists
};

}  // namespace vantrel
