#pragma once

#include "foundation/thread/ZRConditionVariable.h"
#include "foundation/thread/ZRThread.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace zrcm {

// All the threads of one stream. A thread simply returns when its work is done, and is joined by the next
// one that ends or by JoinAll. Nothing else joins a thread, so none can come to wait for itself.
class CZRThreadGroup
{
public:
    CZRThreadGroup() = default;
    CZRThreadGroup(const CZRThreadGroup&) = delete;
    CZRThreadGroup& operator=(const CZRThreadGroup&) = delete;
    ~CZRThreadGroup() { JoinAll(); }

    // Runs `body` on a new thread, which drops what the body raises and destroys the body as soon as it
    // has returned. The body need not be copyable.
    template <class Body>
    void Start(Body body)
    {
        auto held = std::make_shared<Body>(std::move(body));
        StartThread(std::make_shared<std::function<void()>>([held = std::move(held)] { (*held)(); }));
    }

    // Waits until no thread is left. Telling them to end is up to whoever started them.
    void JoinAll();

    bool IsCurrentThread() const;

private:
    using Threads = std::list<CZRThread>;

    void StartThread(const std::shared_ptr<std::function<void()>>& body);
    void Retire(Threads::iterator thread);

    std::mutex m_mutex;
    CZRConditionVariable m_retired;
    Threads m_running;
    Threads m_ended;
};

} // namespace zrcm
