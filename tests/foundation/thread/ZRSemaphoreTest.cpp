/*
 * Checks the counting semaphore, first on one thread for its limits and results, then with two
 * waiting threads. Waiting gives 0 for a unit taken, 1 for a time-out and -1 for an error.
 */
#include "foundation/thread/ZRSemaphore.h"

#include <gtest/gtest.h>

#include <thread>

namespace zrcm {
namespace {

TEST(Semaphore, CountsBetweenZeroAndItsMaximum)
{
    CZRSemaphore semaphore;
    EXPECT_EQ(semaphore.Wait(0), -1);
    EXPECT_EQ(semaphore.Release(), -1);
    EXPECT_FALSE(semaphore.Create(0, 0));
    EXPECT_FALSE(semaphore.Create(1, 2));
    ASSERT_TRUE(semaphore.Create(2, 1));
    // A semaphore that exists is not created again; the counts below still follow the maximum of
    // 2.
    EXPECT_FALSE(semaphore.Create(9, 9));

    EXPECT_EQ(semaphore.Release(), 0);
    // The count has reached 2, so this release fails and adds nothing.
    EXPECT_EQ(semaphore.Release(), -1);
    EXPECT_EQ(semaphore.Wait(-2), -1);
    EXPECT_EQ(semaphore.GetCount(), 2);
    EXPECT_EQ(semaphore.Wait(0), 0);
    EXPECT_EQ(semaphore.Wait(1), 0);
    EXPECT_EQ(semaphore.Wait(0), 1);
    EXPECT_EQ(semaphore.Wait(5), 1);
}

TEST(Semaphore, WakesAWaiterForEachRelease)
{
    constexpr int kEach = 500;
    // The maximum equals all releases together, so none is refused even if no waiter has run yet.
    CZRSemaphore semaphore(2 * kEach, 0);
    const auto take = [&] {
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(semaphore.Wait(CZRSemaphore::kInfinite), 0);
    };
    {
        // The threads join when the block ends, so the count is read after the last wait.
        const std::jthread first(take);
        const std::jthread second(take);
        for (int i = 0; i < 2 * kEach; ++i)
            semaphore.Release();
    }
    EXPECT_EQ(semaphore.GetCount(), 0);
}

} // namespace
} // namespace zrcm
