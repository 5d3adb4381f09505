#include "platform/ThreadValue.h"

#include <cstdlib>
#include <windows.h>

namespace zrcm::platform {

uintptr_t ThreadValue::TakeSlot()
{
    const DWORD slot = TlsAlloc();
    // A process has more than a thousand slots, and the library takes a handful.
    if (slot == TLS_OUT_OF_INDEXES)
        std::abort();
    return slot;
}

void ThreadValue::GiveBack(uintptr_t slot)
{
    TlsFree(static_cast<DWORD>(slot));
}

intptr_t ThreadValue::Read(uintptr_t slot)
{
    return reinterpret_cast<intptr_t>(TlsGetValue(static_cast<DWORD>(slot)));
}

void ThreadValue::Write(uintptr_t slot, intptr_t value)
{
    TlsSetValue(static_cast<DWORD>(slot), reinterpret_cast<void*>(value));
}

} // namespace zrcm::platform
