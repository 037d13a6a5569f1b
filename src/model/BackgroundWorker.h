#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantrel {

// Whether a step of a run may hand part of its work to the background
// worker. A run does; the runs of a parameter sweep, whose threads already
// fill the machine, do not.
enum class WorkerUse { OneThread, WithBackgroundWorker };

// A second thread for the pieces of a run that can go beside the rest (a
// sweep of the search's next step, a report's later rows). It is started on first
// use and kept for the life of the program, so that a run neither creates
// a thread nor allocates. A job is offered, not queued: while one caller
// holds the worker, another gets false and does its work itself.
class BackgroundWorker {
public:
    using Job = void (*)(void* context);

    // The program's worker; null on a machine with a single core, where a
    // second thread would only take turns with the first.
    static BackgroundWorker* Shared();

    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Starts job(context) on the worker and returns true, or returns false
    // when another caller holds it. A caller that got true must call Wait.
    bool TryStart(Job job, void* context);

    // Returns once the started job has ended, and frees the worker.
    void Wait();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Job job_ = nullptr;
    void* context_ = nullptr;
    bool held_ = false;                 // from a successful TryStart until its Wait
    std::atomic<bool> pending_{false};  // a job is waiting or running; set and cleared under the lock
    bool stop_ = false;
    std::thread thread_;
};

// Waits, when the scope ends, for a job it was given, so that no path out
// of the caller (an exception included) leaves the worker reading the
// caller's data.
class BackgroundJob {
public:
    BackgroundJob() = default;
    ~BackgroundJob() { Wait(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Offers the job to the shared worker; false when it is not taken.
    bool Start(BackgroundWorker::Job job, void* context);
    void Wait();

private:
    BackgroundWorker* worker_ = nullptr;
};

}  // namespace vantrel
