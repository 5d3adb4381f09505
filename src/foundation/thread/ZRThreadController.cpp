#include "foundation/thread/ZRThreadController.h"

#include "foundation/error/ZROperation.h"
#include "platform/SystemInfo.h"

namespace zrcm {

void CZRThreadController::Start()
{
    // The new thread can learn nothing about itself until its id is stored.
    const std::lock_guard lock(m_mutex);
    auto self = std::make_unique<std::shared_ptr<CZRThreadController>>(shared_from_this());
    m_thread = platform::Thread::Start(&CZRThreadController::Run, self.get());
    if (!m_thread) {
        m_running = false;
        ZRRaise<EZRStartThreadException>(kStdModule);
    }
    // The thread owns it now.
    static_cast<void>(self.release());
    m_threadId = m_thread->GetId();
}

void CZRThreadController::Wait()
{
    SetRequestEnd(true);
    if (IsCurrentThread())
        return;
    const std::lock_guard lock(m_joinMutex);
    if (m_thread)
        m_thread->Join();
}

bool CZRThreadController::IsCurrentThread() const
{
    const std::lock_guard lock(m_mutex);
    return m_threadId == platform::GetOwnThreadId();
}

bool CZRThreadController::IsRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

void CZRThreadController::SetRequestEnd(bool value)
{
    const std::lock_guard lock(m_mutex);
    m_requestEnd = value;
    m_requestChanged.notify_all();
}

bool CZRThreadController::IsRequestEnd() const
{
    const std::lock_guard lock(m_mutex);
    return m_requestEnd;
}

bool CZRThreadController::WaitRequestEnd(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_requestChanged.wait_for(lock, timeout, [&] { return m_requestEnd; });
}

void CZRThreadController::Run(void* pController)
{
    const std::unique_ptr<std::shared_ptr<CZRThreadController>> self(
        static_cast<std::shared_ptr<CZRThreadController>*>(pController));
    (*self)->RunThread();
}

void CZRThreadController::RunThread()
{
    CZRTrace::TraceLevel(kStdModule, CZRTrace::kLevelOrdinary, "CZRThreadController::Start() - %08x",
                         platform::GetOwnThreadId());
    m_function();
    // What the function captured goes before anybody is told that the thread has finished.
    m_function = nullptr;
    OnThreadEnd();
}

void CZRThreadController::OnThreadEnd()
{
    const std::lock_guard lock(m_mutex);
    m_running = false;
}

} // namespace zrcm
