#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>

#include <string>

namespace vantrel {

// "  250 points/s" for the points done in the time elapsed; empty before
// the first point.
std::string RateText(std::uint64_t done, std::chrono::steady_clock::duration elapsed);
// ", 1m05s left" (", 2h03m left") at the rate so far; empty at the start
// and at the end.
std::string TimeLeftText(std::uint64_t done, std::uint64_t total, std::chrono::steady_clock::duration elapsed);

// A one-line progress bar on stderr, with the rate and the time left, redrawn in place at most ten times a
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
    std::chrono::steady_clock::time_point started_;
};

}  // namespace vantrel
