#include "platform/ThreadValue.h"

namespace zrcm::platform {

uintptr_t ThreadValue::GetSlot()
{
    uintptr_t slot = m_slot.load(std::memory_order_acquire);
    if (slot != kNoSlot)
        return slot;
    const uintptr_t taken = TakeSlot();
    if (m_slot.compare_exchange_strong(slot, taken, std::memory_order_acq_rel))
        return taken;
    // Another thread was first.
    GiveBack(taken);
    return slot;
}

ThreadValue::~ThreadValue()
{
    if (const uintptr_t slot = m_slot.load(); slot != kNoSlot)
        GiveBack(slot);
}

intptr_t ThreadValue::Get()
{
    return Read(GetSlot());
}

void ThreadValue::Set(intptr_t value)
{
    Write(GetSlot(), value);
}

} // namespace zrcm::platform
