#pragma once

#include <atomic>
#include <functional>

namespace zrcm {

class CZRCMApi;
class CZRThreadGroup;

// The one thread that delivers the framework's reports, one at a time and in order. It sleeps while
// there are none.
class CZRCallbackPump
{
public:
    explicit CZRCallbackPump(CZRCMApi& api) : m_api(api) {}

    void Start(CZRThreadGroup& threads);
    // Lets the thread end after the delivery in progress. What is still queued is never delivered.
    void Stop();

    // Has the pump run `task` after the reports that are queued now.
    void Post(std::function<void()> task);

private:
    void CallbackPumpThread();

    CZRCMApi& m_api;
    std::atomic<bool> m_stopped = false;
};

} // namespace zrcm
