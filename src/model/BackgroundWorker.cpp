#include "model/BackgroundWorker.h"

#include <system_error>

namespace vantrel {

BackgroundWorker* BackgroundWorker::Shared() {
    // Made once; a system that refuses the thread leaves the program
    // without a worker, and every caller then does its work itself.
    static BackgroundWorker* const shared = []() -> BackgroundWorker* {
        if (std::thread::hardware_concurrency() < 2) return nullptr;
        try {
            static BackgroundWorker worker;
            return &worker;
        } catch (const std::system_error&) {
            return nullptr;
        }
    }();
    return shared;
}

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
        pending_ = true;
        job_ = job;
        context_ = context;
    }
    wake_.notify_one();
    return true;
}

void BackgroundWorker::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !pending_; });
    held_ = false;
}

void BackgroundWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (!pending_) return;
        const Job job = job_;
        void* const context = context_;
        lock.unlock();
        job(context);  // a job catches what it throws
        lock.lock();
        pending_ = false;
        done_.notify_one();
    }
}

bool BackgroundJob::Start(BackgroundWorker::Job job, void* context) {
    BackgroundWorker* worker = BackgroundWorker::Shared();
    if (worker == nullptr || !worker->TryStart(job, context)) return false;
    worker_ = worker;
    return true;
}

void BackgroundJob::Wait() {
    if (worker_ == nullptr) return;
    worker_->Wait();
    worker_ = nullptr;
}

}  // namespace vantrel
