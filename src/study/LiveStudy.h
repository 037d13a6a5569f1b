#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "quantities/ColourInputs.h"
#include "model/WorkerThreads.h"
#include "study/StudyPoint.h"
#include "study/SweepGrid.h"

namespace vantrel {

// A parameter study that runs while its caller goes on: every point of a
// sweep grid on background threads, through the same headless run as the
// command line's sweep, each point's result kept until the caller takes it
// on its own thread. The caller never waits for a point: it takes what has
// arrived (the Study window polls).
class LiveStudy {
public:
    struct Result {
        std::uint64_t point = 0;
        StudyPoint data;
        std::string row;  // the point's CSV row as `vantrel-cli sweep` writes it, line end included
    };

    // Called on a worker thread as each point's result is ready, before the
    // caller can take it; a test holds points there to stop a study at a
    // known point whatever the machine's speed.
    using PointReady = std::function<void(std::uint64_t point)>;

    // Adds what a continuous model gives to a point, on the worker that ran
    // it: its values to `data` and its cells to `row` (the grid's so far,
    // before the line end), as the command line's sweep appends them.
    using PointTail = std::function<void(std::uint64_t point, const InputTexts& texts, StudyPoint& data,
                                         std::string& row)>;

    // Starts at once on `workers` threads (0: all cores but one, which the
    // caller keeps). Throws std::system_error when no thread can be had. The
    // coat weights of every point are those of `colour`.
    LiveStudy(std::shared_ptr<const SweepGrid> grid, UnitMode unit, NumberStyle style, unsigned workers = 0,
              PointReady pointReady = {}, const ColourProperties& colour = {}, PointTail tail = {});
    // Stops the points not yet started and waits for those running.
    ~LiveStudy();
    LiveStudy(const LiveStudy&) = delete;
    LiveStudy& operator=(const LiveStudy&) = delete;

    // No point starts after this; those running finish.
    void Stop() { stop_ = true; }
    bool Stopping() const { return stop_; }
    // What has arrived since the last call, in the order it arrived.
    std::vector<Result> Take();
    // The threads have ended; a last Take() may still hold results.
    bool Finished() const { return finished_; }

private:
    std::shared_ptr<const SweepGrid> grid_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::vector<Result> arrived_;
    ThreadGroup thread_;  // last: started once everything it reads exists
};

}  // namespace vantrel
