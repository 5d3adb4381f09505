#include "platform/Thread.h"

#include <windows.h>

namespace zrcm::platform {
namespace {

struct Call
{
    Thread::Function function;
    void* pContext;
};

DWORD WINAPI Run(void* pCall)
{
    const std::unique_ptr<Call> call(static_cast<Call*>(pCall));
    call->function(call->pContext);
    return 0;
}

} // namespace

struct Thread::Native
{
    HANDLE handle;
};

Thread::Thread(std::unique_ptr<Native> native, uint32_t id) : m_native(std::move(native)), m_id(id) {}

std::unique_ptr<Thread> Thread::Start(Function function, void* pContext)
{
    auto call = std::make_unique<Call>(Call{function, pContext});
    DWORD id = 0;
    // Suspended, so that the id is stored before the thread can ask for it.
    const HANDLE handle = CreateThread(nullptr, 0, &Run, call.get(), CREATE_SUSPENDED, &id);
    if (!handle)
        return nullptr;
    call.release();
    std::unique_ptr<Thread> thread(new Thread(std::make_unique<Native>(Native{handle}), id));
    ResumeThread(handle);
    return thread;
}

Thread::~Thread()
{
    if (m_native->handle)
        CloseHandle(m_native->handle);
}

void Thread::Join()
{
    if (!m_native->handle)
        return;
    WaitForSingleObject(m_native->handle, INFINITE);
    CloseHandle(m_native->handle);
    m_native->handle = nullptr;
}

} // namespace zrcm::platform
