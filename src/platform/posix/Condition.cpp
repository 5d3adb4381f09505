#include "platform/Condition.h"

#include <condition_variable>
#include <mutex>
#include <new>

namespace zrcm::platform {

struct Condition::Native
{
    std::mutex mutex;
    std::condition_variable condition;
};

Condition::Native& Condition::GetNative()
{
    static_assert(sizeof(Native) <= sizeof(m_storage) && alignof(Native) <= alignof(Condition));
    return *std::launder(reinterpret_cast<Native*>(m_storage));
}

Condition::Condition()
{
    new (m_storage) Native;
}

Condition::~Condition()
{
    GetNative().~Native();
}

void Condition::Enter()
{
    GetNative().mutex.lock();
}

void Condition::Leave()
{
    GetNative().mutex.unlock();
}

void Condition::Wait(uint32_t timeoutMs)
{
    // Taken over from the caller, who holds it, and given back held.
    std::unique_lock lock(GetNative().mutex, std::adopt_lock);
    if (timeoutMs == kForever)
        GetNative().condition.wait(lock);
    else
        GetNative().condition.wait_for(lock, std::chrono::milliseconds(timeoutMs));
    lock.release();
}

void Condition::WakeOne()
{
    GetNative().condition.notify_one();
}

void Condition::WakeAll()
{
    GetNative().condition.notify_all();
}

} // namespace zrcm::platform
