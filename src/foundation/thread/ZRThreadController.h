#pragma once

#include "foundation/thread/ZRConditionVariable.h"
#include "platform/Thread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace zrcm {

// One run of a CZRThread. The owner and the running thread both hold it, so that either can let go
// without waiting for the other. It counts as running from its construction.
class CZRThreadController : public std::enable_shared_from_this<CZRThreadController>
{
public:
    CZRThreadController() = default;
    ~CZRThreadController() = default;
    CZRThreadController(const CZRThreadController&) = delete;
    CZRThreadController& operator=(const CZRThreadController&) = delete;

    // The function must let no exception escape.
    void SetThread(std::function<void()> function) { m_function = std::move(function); }
    void Start();

    // Requests the end and, unless called on the thread itself, waits for it. Several threads may
    // wait at once.
    void Wait();

    bool IsCurrentThread() const;
    bool IsRunning() const;
    void SetRequestEnd(bool value);
    bool IsRequestEnd() const;
    bool WaitRequestEnd(std::chrono::milliseconds timeout);

private:
    // The entry of the thread, which owns the shared pointer that it is given.
    static void Run(void* pController);
    void RunThread();
    void OnThreadEnd();

    std::function<void()> m_function;
    mutable std::mutex m_mutex;
    CZRConditionVariable m_requestChanged;
    uint32_t m_threadId = 0;
    bool m_requestEnd = false;
    bool m_running = true;

    std::mutex m_joinMutex;
    // Let go of unjoined when nobody waited: the thread ended itself, or its owner went away.
    std::unique_ptr<platform::Thread> m_thread;
};

} // namespace zrcm
