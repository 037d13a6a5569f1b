#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace vantrel {

// A one-line progress bar on stderr, redrawn in place at most ten times a
// second; silent when stderr is not a terminal, so that logs and pipes get
// no control characters.
class SweepProgressBar {
public:
    explicit SweepProgressBar(std::uint64_t total);
    void Update(std::uint64_t done);
    // Clears the line, so that later messages start on a clean line.
    void Finish();

private:
    void Draw(std::uint64_t done);

    std::uint64_t total_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace vantrel
