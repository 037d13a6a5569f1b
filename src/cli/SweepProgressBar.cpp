#include "cli/SweepProgressBar.h"

#include <string>

#include "platform/StandardStreams.h"

namespace vantrel {

namespace {

constexpr int BarWidth = 40;
constexpr std::chrono::milliseconds RedrawInterval{100};

}  // namespace

SweepProgressBar::SweepProgressBar(std::uint64_t total) : total_(total), enabled_(platform::StandardErrorIsTerminal()) {}

void SweepProgressBar::Update(std::uint64_t done) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && now - lastDraw_ < RedrawInterval && done < total_) return;
    lastDraw_ = now;
    Draw(done);
}

void SweepProgressBar::Draw(std::uint64_t done) {
    const int filled = static_cast<int>(BarWidth * done / total_);
    const int percent = static_cast<int>(100 * done / total_);
    std::string line = "\r[" + std::string(filled, '#') + std::string(BarWidth - filled, '-') + "] " +
                       std::to_string(percent) + "%  " + std::to_string(done) + "/" + std::to_string(total_) +
                       " points";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void SweepProgressBar::Finish() {
    if (!drawn_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace vantrel
