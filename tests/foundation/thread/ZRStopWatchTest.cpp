/*
 * Checks the stop watch with a clock set by hand, so that ticks can wrap or run backwards without
 * waiting.
 */
#include "foundation/thread/ZRStopWatch.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

struct ManualStopWatch : CZRStopWatch
{
    using CZRStopWatch::CZRStopWatch;
    // Start and Update read the time through this call, so a test decides what they see.
    uint32_t GetTick() const override { return tick; }

    uint32_t tick = 0;
};

TEST(StopWatch, CountsDownToZero)
{
    // From FFFFFFFA to 10 the counter wraps: 6 ticks up to zero and 10 more make 16, leaving 84 of
    // 100. A small step back counts as no time at all, not as a huge wrap. A time-out of 2^31 does
    // not fit the signed remainder and is over at once.
    constexpr struct
    {
        const char* name;
        uint32_t timeout, startTick, updateTick;
        int32_t elapsed, remaining;
    } kCases[] = {
        {"tick wraps", 100, 0xFFFFFFFA, 10, 16, 84},
        {"tick goes back", 100, 50, 40, 0, 100},
        {"overdue", 5, 0, 20, 20, 0},
        {"time-out of 2^31", 0x80000000, 0, 1, 1, 0},
    };
    for (const auto& row : kCases) {
        ManualStopWatch watch(row.timeout);
        watch.tick = row.startTick;
        watch.Start();
        watch.tick = row.updateTick;
        watch.Update();
        EXPECT_EQ(watch.GetElapsed(), row.elapsed) << row.name;
        EXPECT_EQ(watch.GetRemaining(), row.remaining) << row.name;
        EXPECT_EQ(watch.IsTimeout(), row.remaining == 0) << row.name;
    }
}

} // namespace
} // namespace zrcm
