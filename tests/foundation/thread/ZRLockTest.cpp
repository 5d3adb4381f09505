/*
 * Checks the scoped lock: it keeps other threads out, lets its own thread in again, and gives back
 * only what that lock object took.
 */
#include "foundation/thread/ZRLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace zrcm {
namespace {

TEST(ThreadLock, ExcludesOtherThreadsButNotItsHolder)
{
    // Enough passes for the two threads to overlap, so that a lock that fails would lose counts.
    constexpr int kPasses = 20000;
    CZRLockableObject object;
    int count = 0;
    const auto increment = [&] {
        for (int pass = 0; pass < kPasses; ++pass) {
            CZRThreadLock outer(object);
            CZRThreadLock inner(object);
            inner.Lock();
            ++count;
        }
    };
    std::thread other(increment);
    increment();
    other.join();
    EXPECT_EQ(count, 2 * kPasses);
}

TEST(ThreadLock, ReleasesOnlyWhatItTook)
{
    CZRThreadSync sync;
    CZRThreadLock holder(sync);
    // The thread does hold the lock, but through holder; this object took nothing and so has
    // nothing to release.
    EXPECT_FALSE(CZRThreadLock::Deferred(&sync).Unlock());
    EXPECT_FALSE(CZRThreadLock::Deferred(nullptr).Lock());
    EXPECT_TRUE(holder.Unlock());
    EXPECT_FALSE(holder.Unlock());
}

} // namespace
} // namespace zrcm
