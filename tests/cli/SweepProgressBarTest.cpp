/*
 * Pins the exact rate and time-left texts, empty before the first point.
 */
#include "cli/SweepProgressBar.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using std::chrono::seconds;

TEST(SweepProgressBar, RateAndTimeLeft) {
    EXPECT_EQ(RateText(0, seconds(1)), "");
    EXPECT_EQ(RateText(500, seconds(2)), "  250 points/s");
    EXPECT_EQ(RateText(3, seconds(2)), "  1.5 points/s");
    EXPECT_EQ(TimeLeftText(0, 100, seconds(5)), "");
    EXPECT_EQ(TimeLeftText(100, 100, seconds(5)), "");
    EXPECT_EQ(TimeLeftText(10, 100, seconds(5)), ", 0m45s left");
    // 999 points left at 10 s each make 9990 s, or 2h46m30s; from hours up, the seconds are
    // dropped.
    EXPECT_EQ(TimeLeftText(1, 1000, seconds(10)), ", 2h46m left");
}

}  // namespace
}  // namespace vantrel
