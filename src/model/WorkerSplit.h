#pragma once
// The one way a run hands work to its context's worker.
#include <exception>
#include <utility>

#include "model/BackgroundWorker.h"
#include "model/FloatFault.h"
#include "model/RunContext.h"

namespace vantrel {

// Below this many nodes (or rows) handing part of a run's work to the
// context's worker costs more than it saves: the passes, the profiles and
// the report's rows share this one threshold.
inline constexpr int SharedWorkFrom = 1000;

// A piece of a run on the context's worker: `job(worker)` runs there in a
// floating-point environment of its own, set as a run's, and what it
// throws is carried back to the caller. The caller holds the worker, and
// with it the worker's scratch, until the WorkerJob ends: it may read what
// the piece left there after waiting. The destructor waits for the piece,
// so that no way out of the caller (an exception's included) leaves the
// worker reading the caller's data, and then frees the worker.
template <class Job>
class WorkerJob {
public:
    explicit WorkerJob(Job& job) : job_(job) {}
    ~WorkerJob() {
        Join();
        if (held_) worker_->Release();
    }
    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;

    // False when the context has no worker or another run holds it: the
    // caller then does the work itself.
    bool Start(RunContext& context) {
        BackgroundWorker* worker = context.Worker();
        if (worker == nullptr) return false;
        worker_ = worker;  // before the job can start and read it
        if (!worker->TryStart(&Run, this)) {
            worker_ = nullptr;
            return false;
        }
        started_ = true;
        held_ = true;
        return true;
    }

    // Waits for the piece and throws what it threw.
    void Wait() {
        if (std::exception_ptr failure = Join()) std::rethrow_exception(failure);
    }

    // Waits for the piece; returns what it threw instead of throwing it.
    // A piece that the worker has not begun yet is taken back and done
    // here: on a busy machine the worker may wait long for a core, and the
    // caller has one.
    std::exception_ptr Join() {
        if (started_) {
            if (worker_->TryTakeBack()) {
                Run(this);
            } else {
                worker_->Wait();
            }
            started_ = false;
        }
        return std::exchange(failure_, nullptr);
    }

private:
    static void Run(void* self) {
        WorkerJob& piece = *static_cast<WorkerJob*>(self);
        FloatEnvironmentScope environment;
        try {
            piece.job_(*piece.worker_);
        } catch (...) {
            piece.failure_ = std::current_exception();
        }
    }

    Job& job_;
    BackgroundWorker* worker_ = nullptr;
    bool started_ = false;  // the piece may still be running
    bool held_ = false;     // this caller holds the worker
    std::exception_ptr failure_;
};

// Runs `later(worker)` on the context's worker beside `here()` on this
// thread and returns true once both have ended; returns false, having run
// neither, when no worker is free, and the caller does all the work
// itself. In the plain order `here`'s work comes first: when it throws,
// `undoLater()` puts back what `later` changed (the plain form would not
// have got there) and `here`'s exception leaves; otherwise what `later`
// threw leaves.
template <class Here, class Later, class UndoLater>
bool SplitAcrossWorker(RunContext& context, Here&& here, Later&& later, UndoLater&& undoLater) {
    WorkerJob<Later> job(later);
    if (!job.Start(context)) return false;
    try {
        here();
    } catch (...) {
        job.Join();
        undoLater();
        throw;
    }
    job.Wait();
    return true;
}

}  // namespace vantrel
