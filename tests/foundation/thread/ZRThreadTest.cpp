/*
 * Runs real threads through CZRThread and checks what a caller can see from outside. A start while
 * a body is still running adds no second run, End returns only after the body has finished, and
 * whatever a body throws stays inside the thread. Bodies that must stay alive block in
 * WaitRequestEnd instead of sleeping, so the checks do not depend on timing.
 */
#include "foundation/thread/ZRThread.h"

#include "foundation/error/ZROperation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace zrcm {
namespace {

constexpr uint32_t kForEver = 3'600'000;

class CountingThread : public CZRThread
{
    void Run(void* pData) override
    {
        // Holds the body until the end is requested, so that the caller can examine a running
        // thread. The count rises only afterwards.
        WaitRequestEnd(kForEver);
        ++*static_cast<int*>(pData);
    }
};

TEST(Thread, RunsOneBodyAtATimeUntilAskedToEnd)
{
    int runs = 0;
    CountingThread thread;
    EXPECT_TRUE(thread.IsRequestEnd());
    thread.StartWithData(&runs);
    // The first body is still waiting, so this call must not lead to a second run. Otherwise runs
    // would reach 2 below.
    thread.StartWithData(&runs);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.IsRequestEnd());

    thread.SetRequestEnd(true);
    while (thread.IsRunning())
        std::this_thread::yield();
    EXPECT_EQ(runs, 1);

    thread.StartWithData(&runs);
    // Starting again has to clear the earlier request, or WaitRequestEnd would return at once.
    EXPECT_FALSE(thread.IsRequestEnd());
    thread.End();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, SurvivesWhateverTheBodyThrows)
{
    const ZR_THREAD_FUNCTION bodies[] = {
        [](void*) { ZRRaise<EZRNullObjectException>(kStdModule); },
        [](void*) { throw std::runtime_error("foreign"); },
        [](void*) { throw 7; },
    };
    CZRThread thread;
    for (const ZR_THREAD_FUNCTION body : bodies) {
        thread.Start(body, nullptr);
        thread.End();
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST(Thread, CanEndAndDestroyItsOwnThreadObject)
{
    auto* pThread = new CZRThread;
    std::promise<void> started;
    // Shared with the body, so the promise stays alive until set_value has returned, even if the
    // test has already left its wait.
    const auto gone = std::make_shared<std::promise<void>>();
    auto goneFuture = gone->get_future();
    pThread->Start([pThread, gone, startedFuture = started.get_future().share()] {
        // Waits until Start has returned in the test's thread. Otherwise the object could be
        // deleted while Start is still using it.
        startedFuture.wait();
        pThread->End();
        delete pThread;
        gone->set_value();
    });
    started.set_value();
    goneFuture.wait();
}

TEST(Thread, KeepsEveryConcurrentEndWaitingForTheBody)
{
    for (int round = 0; round < 50; ++round) {
        CZRThread thread;
        std::atomic<bool> finished = false;
        thread.Start([&] {
            thread.WaitRequestEnd(kForEver);
            std::this_thread::yield();
            finished = true;
        });
        const auto end = [&] {
            thread.End();
            EXPECT_TRUE(finished);
        };
        // The jthreads join at the end of each round, before the finished flag and the thread
        // object they refer to are destroyed.
        const std::jthread second(end);
        const std::jthread third(end);
        end();
    }
}

} // namespace
} // namespace zrcm
