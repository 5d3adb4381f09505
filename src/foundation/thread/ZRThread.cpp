#include "foundation/thread/ZRThread.h"

#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRThreadController.h"
#include "platform/Clock.h"

namespace zrcm {

void CZRThread::Start(std::function<void()> body)
{
    ZROperation(kStdModule, [&] {
        const std::lock_guard lock(m_mutex);
        if (m_controller && m_controller->IsRunning())
            return;
        // The earlier body has returned, so this wait is short and needs no lock of ours.
        if (m_controller)
            m_controller->Wait();

        auto controller = CreateController();
        controller->SetThread([body = std::move(body)] { threadFunc(body); });
        m_controller = std::move(controller);
        m_controller->Start();
    });
}

void CZRThread::Start(ZR_THREAD_FUNCTION pThreadFunction, void* pData)
{
    CZRTrace::TraceFormat(kStdModule, "pData=0x%08x",
                          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pData)));
    if (!pThreadFunction)
        ZRRaise<EZRNullObjectException>(kStdModule);
    Start([=] { pThreadFunction(pData); });
}

void CZRThread::StartWithData(void* pData)
{
    Start([this, pData] { Run(pData); });
}

bool CZRThread::IsRunning() const
{
    const auto controller = GetController();
    return controller && controller->IsRunning();
}

void CZRThread::SetRequestEnd(bool value)
{
    ZROperation(kStdModule, [&] {
        CZRTrace::TraceFormat(kStdModule, "bValue=%d", value);
        if (const auto controller = GetController())
            controller->SetRequestEnd(value);
    });
}

bool CZRThread::IsRequestEnd() const
{
    const auto controller = GetController();
    return !controller || controller->IsRequestEnd();
}

bool CZRThread::WaitRequestEnd(uint32_t milliseconds) const
{
    const auto controller = GetController();
    return !controller || controller->WaitRequestEnd(std::chrono::milliseconds(milliseconds));
}

void CZRThread::End()
{
    ZROperation(kStdModule, [&] {
        const auto controller = GetController();
        if (!controller)
            return;
        controller->Wait();

        // Another thread may have started a new run meanwhile.
        const std::lock_guard lock(m_mutex);
        if (m_controller == controller)
            m_controller.reset();
    });
}

void CZRThread::Sleep(uint32_t milliseconds)
{
    platform::Sleep(milliseconds);
}

std::shared_ptr<CZRThreadController> CZRThread::CreateController()
{
    return std::make_shared<CZRThreadController>();
}

void CZRThread::threadFunc(const std::function<void()>& body)
{
    // An exception that left the thread would end the host program.
    const ZRFailure dropped = ZRTry(kStdModule, [&] { ZROperation(kStdModule, body); });
}

std::shared_ptr<CZRThreadController> CZRThread::GetController() const
{
    const std::lock_guard lock(m_mutex);
    return m_controller;
}

} // namespace zrcm
