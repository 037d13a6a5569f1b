#pragma once
#include <memory>
#include <string>

#include "DefaultRun.h"
#include "model/RunContext.h"

namespace vantrel::test {

// The two forms a run's pieces take: all on the calling thread, or with
// a second thread from the run's context.
enum class WorkerUse { OneThread, WithBackgroundWorker };

// The context of each form; the worker's is shared by the tests.
inline RunContext& ContextFor(WorkerUse use) {
    if (use == WorkerUse::OneThread) return OneThread();
    static const std::unique_ptr<RunContext> withWorker = RunContext::WithWorker();
    return *withWorker;
}

// A machine with a single core gives a context no worker, and every step
// does its work itself: a test of the worker's form would compare the
// single-thread form with itself there. Such a test says that it skipped:
//   if (!test::WorkerFormRuns(use)) GTEST_SKIP() << test::NoWorkerReason;
inline bool WorkerFormRuns(WorkerUse use) {
    return use == WorkerUse::OneThread || ContextFor(use).Worker() != nullptr;
}

inline constexpr const char* NoWorkerReason =
    "a single core: no worker, so its form would be the single-thread form";

inline std::string FormName(WorkerUse use) {
    return use == WorkerUse::OneThread ? "OneThread" : "WithWorker";
}

}  // namespace vantrel::test
