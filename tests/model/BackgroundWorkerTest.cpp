// A job handed to the worker is done exactly once: by the worker, or, when
// its holder takes it back before the worker has begun it, by the holder.
#include "model/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantrel {
namespace {

struct Counted {
    std::atomic<int> runs{0};
    std::atomic<int> onWorker{0};
    // Set before the first TryStart, because Count reads it on whichever thread runs the job.
    std::thread::id caller;
};

void Count(void* context) {
    auto& counted = *static_cast<Counted*>(context);
    counted.runs.fetch_add(1);
    // A job the holder takes back runs on the caller's thread and raises only runs.
    if (std::this_thread::get_id() != counted.caller) counted.onWorker.fetch_add(1);
}

TEST(BackgroundWorker, EveryJobRunsOnceWhetherTakenBackOrNot) {
    BackgroundWorker worker;
    Counted counted;
    counted.caller = std::this_thread::get_id();
    constexpr int Jobs = 3000;
    int takenBack = 0;
    for (int n = 0; n < Jobs; ++n) {
        ASSERT_TRUE(worker.TryStart(&Count, &counted));
        // True leaves the job to the holder, who must run it here; false means the worker has it,
        // so Wait comes before Release.
        if (worker.TryTakeBack()) {
            ++takenBack;
            Count(&counted);
        } else {
            worker.Wait();
        }
        worker.Release();
    }
    EXPECT_EQ(counted.runs.load(), Jobs);
    // With 1000 of the 3000 jobs taken back, for example, the worker must have run exactly 2000.
    EXPECT_EQ(counted.onWorker.load(), Jobs - takenBack);
}

TEST(BackgroundWorker, BegunJobCannotBeTakenBack) {
    BackgroundWorker worker;
    std::atomic<bool> begun{false};
    std::atomic<bool> release{false};
    struct Gate {
        std::atomic<bool>* begun;
        std::atomic<bool>* release;
    } gate{&begun, &release};
    // The job spins until release is set, so it is begun but unfinished during both refusals
    // below.
    ASSERT_TRUE(worker.TryStart(
        [](void* context) {
            auto& g = *static_cast<Gate*>(context);
            g.begun->store(true);
            while (!g.release->load()) std::this_thread::yield();
        },
        &gate));
    while (!begun.load()) std::this_thread::yield();
    EXPECT_FALSE(worker.TryTakeBack());
    EXPECT_FALSE(worker.TryStart(&Count, nullptr)) << "held until released";
    // Must precede Wait, which would otherwise wait on a job that never ends.
    release.store(true);
    worker.Wait();
    worker.Release();
}

}  // namespace
}  // namespace vantrel
