/*
 * Draws the state of a sweep on one terminal line and formats its rate and time left. Update
 * decides whether a redraw is due, Draw builds the whole line in memory before printing it, and
 * Finish erases it. They share drawn_, true while a bar stands on the terminal: it lets the first
 * Update through at once and makes a second Finish do nothing.
 */
#include "cli/SweepProgressBar.h"

#include <new>
#include <string>

#include "platform/StandardStreams.h"

namespace vantrel {

namespace {

constexpr int BarWidth = 40;
constexpr std::chrono::milliseconds RedrawInterval{100};

}  // namespace

std::string RateText(std::uint64_t done, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (done == 0 || seconds <= 0) return {};
    const double rate = static_cast<double>(done) / seconds;
    char text[64];
    // Below 10 two significant digits are kept: 24 points in 10 s give "2.4", where whole numbers
    // would give "2".
    if (rate >= 10) {
        std::snprintf(text, sizeof text, "  %.0f points/s", rate);
    } else {
        std::snprintf(text, sizeof text, "  %.2g points/s", rate);
    }
    return text;
}

std::string TimeLeftText(std::uint64_t done, std::uint64_t total, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    if (done == 0 || done >= total || seconds <= 0) return {};
    // The points still to do at the mean time per point so far, with 0.5 added to round: 100 of
    // 400 points in 20 s leave 20 * 300 / 100 = 60 s, shown as 1m00s.
    const auto left = static_cast<std::uint64_t>(seconds * static_cast<double>(total - done) / static_cast<double>(done) + 0.5);
    char text[48];
    if (left >= 3600) {
        std::snprintf(text, sizeof text, ", %lluh%02llum left", static_cast<unsigned long long>(left / 3600),
                      static_cast<unsigned long long>(left / 60 % 60));
    } else {
        std::snprintf(text, sizeof text, ", %llum%02llus left", static_cast<unsigned long long>(left / 60),
                      static_cast<unsigned long long>(left % 60));
    }
    return text;
}

SweepProgressBar::SweepProgressBar(std::uint64_t total)
    : total_(total), enabled_(platform::StandardErrorIsTerminal()), started_(std::chrono::steady_clock::now()) {}

void SweepProgressBar::Update(std::uint64_t done) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // The last point is drawn whatever the interval, so the bar reaches 100%.
    if (drawn_ && now - lastDraw_ < RedrawInterval && done < total_) return;
    lastDraw_ = now;
    try {
        Draw(done);
    } catch (const std::bad_alloc&) {
        // Short of memory the sweep goes on without this redraw.
    }
}

void SweepProgressBar::Draw(std::uint64_t done) {
    // Needs total_ above 0 and done no greater than total_, or the number of dashes goes negative.
    // Integer division rounds down: 50 of 400 points give 5 marks and 12%.
    const int filled = static_cast<int>(BarWidth * done / total_);
    const int percent = static_cast<int>(100 * done / total_);
    std::string line = "\r[" + std::string(filled, '#') + std::string(BarWidth - filled, '-') + "] " +
                       std::to_string(percent) + "%  " + std::to_string(done) + "/" + std::to_string(total_) +
                       " points" + RateText(done, std::chrono::steady_clock::now() - started_) +
                       TimeLeftText(done, total_, std::chrono::steady_clock::now() - started_) + "\x1b[K";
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
