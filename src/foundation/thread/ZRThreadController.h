#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zrcm {

// One run of a CZRThread. The owner and the running thread both hold it, so that either can let go
// without waiting for the other. It counts as running from its construction.
class CZRThreadController : public std::enable_shared_from_this<CZRThreadController>
{
public:
    CZRThreadController() = default;
    ~CZRThreadController();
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
    void RunThread();
    void OnThreadEnd();

    std::function<void()> m_function;
    mutable std::mutex m_mutex;
    std::condition_variable m_requestChanged;
    std::thread::id m_threadId;
    bool m_requestEnd = false;
    bool m_running = true;

    std::mutex m_joinMutex;
    std::thread m_thread;
};

} // namespace zrcm
