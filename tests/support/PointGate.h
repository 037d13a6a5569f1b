#pragma once
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace vantrel::test {

// Lets the first `passing` points of a study through and holds every later
// one on its worker thread until Open(): a study stays running for as long
// as a test needs, on any machine, and stops at a known point. The gate
// must be opened before the study's window goes, which waits for the
// points under way.
class PointGate {
public:
    explicit PointGate(std::uint64_t passing) : passing_(passing) {}
    PointGate(const PointGate&) = delete;
    PointGate& operator=(const PointGate&) = delete;

    // The study window's hook; the gate must outlive the study.
    std::function<void(std::uint64_t)> Hook() {
        return [this](std::uint64_t point) { Pass(point); };
    }
    void Open() {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Points that have reached the gate, held or let through.
    std::uint64_t Arrived() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return arrived_.size();
    }
    bool HasArrived(std::uint64_t point) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::find(arrived_.begin(), arrived_.end(), point) != arrived_.end();
    }

private:
    void Pass(std::uint64_t point) {
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.push_back(point);
        if (arrived_.size() <= passing_) return;
        changed_.wait(lock, [this] { return open_; });
    }

    const std::uint64_t passing_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::uint64_t> arrived_;
    bool open_ = false;
};

}  // namespace vantrel::test
