#pragma once
#include <string>

#include "model/BackgroundWorker.h"

namespace vantrel::test {

// A machine with a single core has no background worker, and every step
// does its work itself: a test of the worker's form would compare the
// single-thread form with itself there. Such a test says that it skipped:
//   if (!test::WorkerFormRuns(use)) GTEST_SKIP() << test::NoWorkerReason;
inline bool WorkerFormRuns(WorkerUse use) {
    return use == WorkerUse::OneThread || BackgroundWorker::Shared() != nullptr;
}

inline constexpr const char* NoWorkerReason =
    "a single core: no background worker, so its form would be the single-thread form";

inline std::string FormName(WorkerUse use) {
    return use == WorkerUse::OneThread ? "OneThread" : "WithWorker";
}

}  // namespace vantrel::test
