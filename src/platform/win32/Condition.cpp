#include "platform/Condition.h"

#include <new>
#include <windows.h>

namespace zrcm::platform {

struct Condition::Native
{
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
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
    AcquireSRWLockExclusive(&GetNative().lock);
}

void Condition::Leave()
{
    ReleaseSRWLockExclusive(&GetNative().lock);
}

void Condition::Wait(uint32_t timeoutMs)
{
    SleepConditionVariableSRW(&GetNative().condition, &GetNative().lock,
                              timeoutMs == kForever ? INFINITE : timeoutMs, 0);
}

void Condition::WakeOne()
{
    WakeConditionVariable(&GetNative().condition);
}

void Condition::WakeAll()
{
    WakeAllConditionVariable(&GetNative().condition);
}

} // namespace zrcm::platform
