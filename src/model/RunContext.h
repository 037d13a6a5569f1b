#pragma once
#include <memory>
#include <mutex>

namespace vantrel {

class BackgroundWorker;

// What a run may use besides its inputs and its state: a second thread
// for the work that can go beside the rest, with that thread's scratch
// memory. A run given a context without a worker does all its work on
// the calling thread; so do the runs of a parameter sweep, whose own
// threads already fill the machine. Any number of runs may share one
// context: one at a time holds its worker, the others do their work
// themselves.
class RunContext {
public:
    // No worker.
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // A context whose worker is started by the first run that has work for
    // it, and kept until the context ends. A machine with a single core, or
    // a system that refuses the thread, leaves it without one.
    static std::unique_ptr<RunContext> WithWorker();

    // The worker, started on first call; null when the context has none.
    BackgroundWorker* Worker();

private:
    bool wantsWorker_ = false;
    std::once_flag started_;
    std::unique_ptr<BackgroundWorker> worker_;
};

}  // namespace vantrel
