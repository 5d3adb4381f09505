#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace zrcm {

class CZRThreadController;

using ZR_THREAD_FUNCTION = void (*)(void* pData);

// One thread at a time, running a function or a subclass's Run. Threads end cooperatively: the body
// watches IsRequestEnd and returns. Whatever a body lets escape is dropped. Any thread may call any
// operation, the running one included.
class CZRThread
{
public:
    CZRThread() = default;
    // Neither ends the thread nor waits for it: call End while all that the body uses still lives.
    virtual ~CZRThread() = default;
    CZRThread(const CZRThread&) = delete;
    CZRThread& operator=(const CZRThread&) = delete;

    // These do nothing while the thread runs, and raise EZRStartThreadException when the system has
    // no thread to give.
    void Start(std::function<void()> body);
    void Start(ZR_THREAD_FUNCTION pThreadFunction, void* pData);
    void StartWithData(void* pData);

    bool IsRunning() const;

    void SetRequestEnd(bool value);
    // Also true when there is no thread: before Start and after End.
    bool IsRequestEnd() const;
    // A body's pause: sleeps, but no longer than until the end is requested. Returns IsRequestEnd.
    bool WaitRequestEnd(uint32_t milliseconds) const;

    // Requests the end and waits for it without a time-out. On the thread itself it does not wait.
    void End();

    static void Sleep(uint32_t milliseconds);

protected:
    // The body that StartWithData runs.
    virtual void Run(void* /*pData*/) {}
    virtual std::shared_ptr<CZRThreadController> CreateController();

private:
    static void threadFunc(const std::function<void()>& body);
    std::shared_ptr<CZRThreadController> GetController() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<CZRThreadController> m_controller;
};

} // namespace zrcm
