#include "model/BackgroundWorker.h"

#include <chrono>
#include <new>
#include <system_error>

namespace vantrel {

namespace {

// A run hands the worker several jobs in quick succession (the later half
// of the profiles, then of the report's rows); waking a sleeping thread can
// take longer than a job. The thread therefore looks for the next job for a
// while before it sleeps, but not for long: on a busy machine its looking
// takes a core from the thread that would hand it that job. The holder
// waits only for a job the thread has begun, which ends soon.
constexpr auto LookForNextJob = std::chrono::microseconds(200);
constexpr auto LookForJobEnd = std::chrono::milliseconds(1);

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

template <class Ready>
bool LookFor(std::chrono::steady_clock::duration howLong, Ready&& ready) {
    const auto until = std::chrono::steady_clock::now() + howLong;
    for (int n = 0;; ++n) {
        if (ready()) return true;
        Pause();
        if ((n & 63) == 63 && std::chrono::steady_clock::now() >= until) return false;
    }
}

}  // namespace

BackgroundWorker::BackgroundWorker() {
    if (!thread_.Start([this] { Loop(); })) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.Join();
}

bool BackgroundWorker::TryStart(Job job, void* context) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (held_) return false;
        held_ = true;
        job_ = job;
        context_ = context;
        begun_ = false;
        pending_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
    return true;
}

bool BackgroundWorker::TryTakeBack() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pending_.load(std::memory_order_relaxed) || begun_) return false;
    job_ = nullptr;
    context_ = nullptr;
    pending_.store(false, std::memory_order_release);
    return true;
}

void BackgroundWorker::Wait() {
    if (!LookFor(LookForJobEnd, [this] { return !pending_.load(std::memory_order_acquire); })) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return !pending_.load(std::memory_order_acquire); });
    }
}

void BackgroundWorker::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ = false;
}

void BackgroundWorker::Loop() {
    for (;;) {
        if (!LookFor(LookForNextJob, [this] { return pending_.load(std::memory_order_acquire); })) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return pending_.load(std::memory_order_acquire) || stop_; });
            if (!pending_.load(std::memory_order_acquire)) return;  // stopped
        }
        Job job;
        void* context;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The holder may have taken the job back meanwhile.
            if (!pending_.load(std::memory_order_relaxed)) continue;
            begun_ = true;
            job = job_;
            context = context_;
        }
        job(context);  // a job catches what it throws
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_.store(false, std::memory_order_release);
        }
        done_.notify_one();
    }
}

void* BackgroundWorker::Scratch(std::size_t bytes) {
    if (bytes > scratchBytes_) {
        const std::size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        scratch_.reset();
        scratchBytes_ = 0;
        try {
            scratch_.reset(new std::max_align_t[units]);
        } catch (const std::bad_alloc&) {
            return nullptr;  // the holder does the work itself
        }
        scratchBytes_ = units * sizeof(std::max_align_t);
    }
    return scratch_.get();
}

}  // namespace vantrel
