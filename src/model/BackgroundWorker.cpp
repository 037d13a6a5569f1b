#include "model/BackgroundWorker.h"

#include <chrono>
#include <new>

namespace vantrel {

namespace {

// A run hands the worker several jobs in quick succession (passes ahead,
// then the report's rows); waking a sleeping thread can take longer than a
// pass. Each side therefore looks for a while before it sleeps.
constexpr auto LookBeforeSleeping = std::chrono::milliseconds(1);

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

template <class Ready>
bool LookFor(Ready&& ready) {
    const auto until = std::chrono::steady_clock::now() + LookBeforeSleeping;
    for (int n = 0;; ++n) {
        if (ready()) return true;
        Pause();
        if ((n & 63) == 63 && std::chrono::steady_clock::now() >= until) return false;
    }
}

}  // namespace

BackgroundWorker::BackgroundWorker() : thread_([this] { Loop(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool BackgroundWorker::TryStart(Job job, void* context) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (held_) return false;
        held_ = true;
        job_ = job;
        context_ = context;
        pending_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
    return true;
}

void BackgroundWorker::Wait() {
    if (!LookFor([this] { return !pending_.load(std::memory_order_acquire); })) {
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
        if (!LookFor([this] { return pending_.load(std::memory_order_acquire); })) {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return pending_.load(std::memory_order_acquire) || stop_; });
            if (!pending_.load(std::memory_order_acquire)) return;  // stopped
        }
        Job job;
        void* context;
        {
            std::lock_guard<std::mutex> lock(mutex_);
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
