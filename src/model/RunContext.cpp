#include "model/RunContext.h"

#include <system_error>
#include <thread>

#include "model/BackgroundWorker.h"

namespace vantrel {

RunContext::RunContext() = default;

RunContext::~RunContext() = default;

std::unique_ptr<RunContext> RunContext::WithWorker() {
    auto context = std::make_unique<RunContext>();
    // On a single core a second thread would only take turns with the first.
    context->wantsWorker_ = std::thread::hardware_concurrency() >= 2;
    return context;
}

BackgroundWorker* RunContext::Worker() {
    if (!wantsWorker_) return nullptr;
    std::call_once(started_, [this] {
        try {
            worker_ = std::make_unique<BackgroundWorker>();
        } catch (const std::system_error&) {
            // No thread to be had: every run does its work itself.
        } catch (const std::bad_alloc&) {
        }
    });
    return worker_.get();
}

}  // namespace vantrel
