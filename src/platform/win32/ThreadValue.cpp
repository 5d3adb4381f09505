#include "platform/ThreadValue.h"

#include <cstdlib>
#include <windows.h>

namespace zrcm::platform {

uintptr_t ThreadValue::GetSlot()
{
    uintptr_t slot = m_slot.load(std::memory_order_acquire);
    if (slot != kNoSlot)
        return slot;
    const DWORD taken = TlsAlloc();
    // A process has more than a thousand slots, and the library takes a handful.
    if (taken == TLS_OUT_OF_INDEXES)
        std::abort();
    if (m_slot.compare_exchange_strong(slot, taken, std::memory_order_acq_rel))
        return taken;
    TlsFree(taken);
    return slot;
}

ThreadValue::~ThreadValue()
{
    if (const uintptr_t slot = m_slot.load(); slot != kNoSlot)
        TlsFree(static_cast<DWORD>(slot));
}

intptr_t ThreadValue::Get()
{
    return reinterpret_cast<intptr_t>(TlsGetValue(static_cast<DWORD>(GetSlot())));
}

void ThreadValue::Set(intptr_t value)
{
    TlsSetValue(static_cast<DWORD>(GetSlot()), reinterpret_cast<void*>(value));
}

} // namespace zrcm::platform
