#include "platform/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <windows.h>

namespace zrcm::platform {

// A slim lock made recursive. Every XML node and property has a lock, and a CRITICAL_SECTION is too dear for
// that: with its debug record it allocates, and without one Wine asks its server to delete it.
struct CriticalSection::Native
{
    SRWLOCK lock = SRWLOCK_INIT;
    // Only a thread itself ever stores its id here, so it can test for it without the lock. No id is 0.
    std::atomic<DWORD> owner = 0;
    uint32_t depth = 0;
};

CriticalSection::Native& CriticalSection::GetNative()
{
    static_assert(sizeof(Native) <= sizeof(m_storage) && alignof(Native) <= alignof(CriticalSection));
    return *std::launder(reinterpret_cast<Native*>(m_storage));
}

CriticalSection::CriticalSection()
{
    new (m_storage) Native;
}

CriticalSection::~CriticalSection() = default;

void CriticalSection::Enter()
{
    Native& native = GetNative();
    const DWORD self = GetCurrentThreadId();
    if (native.owner.load(std::memory_order_relaxed) != self) {
        AcquireSRWLockExclusive(&native.lock);
        native.owner.store(self, std::memory_order_relaxed);
    }
    ++native.depth;
}

void CriticalSection::Leave()
{
    // A thread that does not hold the lock cannot release it, as on POSIX.
    Native& native = GetNative();
    if (native.owner.load(std::memory_order_relaxed) != GetCurrentThreadId() || --native.depth != 0)
        return;
    native.owner.store(0, std::memory_order_relaxed);
    ReleaseSRWLockExclusive(&native.lock);
}

} // namespace zrcm::platform
