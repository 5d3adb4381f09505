#include "platform/Thread.h"

#include "platform/SystemInfo.h"

#include <condition_variable>
#include <mutex>
#include <pthread.h>

namespace zrcm::platform {
namespace {

// The new thread tells its id before it runs the function.
struct Call
{
    Thread::Function function;
    void* pContext;
    std::mutex mutex;
    std::condition_variable told;
    uint32_t id = 0;
};

void* Run(void* pCall)
{
    auto& call = *static_cast<Call*>(pCall);
    const Thread::Function function = call.function;
    void* const pContext = call.pContext;
    {
        const std::lock_guard lock(call.mutex);
        call.id = GetOwnThreadId();
        call.told.notify_one();
    }
    function(pContext);
    return nullptr;
}

} // namespace

struct Thread::Native
{
    pthread_t thread;
    bool isJoined = false;
};

Thread::Thread(std::unique_ptr<Native> native, uint32_t id) : m_native(std::move(native)), m_id(id) {}

std::unique_ptr<Thread> Thread::Start(Function function, void* pContext)
{
    Call call{function, pContext};
    auto native = std::make_unique<Native>();
    if (pthread_create(&native->thread, nullptr, &Run, &call) != 0)
        return nullptr;
    std::unique_lock lock(call.mutex);
    call.told.wait(lock, [&] { return call.id != 0; });
    return std::unique_ptr<Thread>(new Thread(std::move(native), call.id));
}

Thread::~Thread()
{
    if (!m_native->isJoined)
        pthread_detach(m_native->thread);
}

void Thread::Join()
{
    if (m_native->isJoined)
        return;
    pthread_join(m_native->thread, nullptr);
    m_native->isJoined = true;
}

} // namespace zrcm::platform
