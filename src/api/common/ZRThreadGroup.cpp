/*
 * Runs each body on a thread of its own and moves the thread's list node from m_running to m_ended
 * when the body has finished. Both lists change under m_mutex, but joining is done after it is
 * released, since a finishing thread needs that mutex to retire.
 */
#include "api/common/ZRThreadGroup.h"

#include "api/common/ZRResult.h"
#include "foundation/thread/ZRThreadLocal.h"

namespace zrcm {
namespace {

TZRThreadLocal<const CZRThreadGroup*> currentGroup;

void Join(std::list<CZRThread>& threads)
{
    for (CZRThread& thread : threads)
        thread.End();
}

} // namespace

void CZRThreadGroup::StartThread(const std::shared_ptr<std::function<void()>>& body)
{
    Threads started(1);
    // Held until the splice below, so that a body that ends at once cannot retire its node before
    // it is in m_running.
    const std::lock_guard lock(m_mutex);
    started.front().Start([this, body, thread = started.begin()] {
        currentGroup.Set(this);
        ZRIgnoreFailure(*body);
        *body = nullptr;
        Retire(thread);
    });
    m_running.splice(m_running.end(), started);
}

void CZRThreadGroup::Retire(Threads::iterator thread)
{
    Threads earlier;
    {
        const std::lock_guard lock(m_mutex);
        earlier.swap(m_ended);
        m_ended.splice(m_ended.end(), m_running, thread);
        m_retired.notify_all();
    }
    Join(earlier);
}

void CZRThreadGroup::JoinAll()
{
    Threads last;
    {
        std::unique_lock lock(m_mutex);
        m_retired.wait(lock, [&] { return m_running.empty(); });
        last.swap(m_ended);
    }
    Join(last);
}

bool CZRThreadGroup::IsCurrentThread() const
{
    return currentGroup.Get() == this;
}

} // namespace zrcm
