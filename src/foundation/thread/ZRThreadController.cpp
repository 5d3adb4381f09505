#include "foundation/thread/ZRThreadController.h"

#include "foundation/error/ZROperation.h"
#include "platform/SystemInfo.h"

namespace zrcm {

CZRThreadController::~CZRThreadController()
{
    // Nobody waited: the thread ended itself, or its owner went away.
    if (m_thread.joinable())
        m_thread.detach();
}

void CZRThreadController::Start()
{
    // The new thread can learn nothing about itself until its id is stored.
    const std::lock_guard lock(m_mutex);
    const ZRFailure failure = ZRTry(
        kStdModule, [&] { m_thread = std::thread(&CZRThreadController::RunThread, shared_from_this()); });
    if (failure) {
        m_running = false;
        ZRRaise<EZRStartThreadException>(kStdModule);
    }
    m_threadId = m_thread.get_id();
}

void CZRThreadController::Wait()
{
    SetRequestEnd(true);
    if (IsCurrentThread())
        return;
    const std::lock_guard lock(m_joinMutex);
    if (m_thread.joinable())
        m_thread.join();
}

bool CZRThreadController::IsCurrentThread() const
{
    const std::lock_guard lock(m_mutex);
    return m_threadId == std::this_thread::get_id();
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
