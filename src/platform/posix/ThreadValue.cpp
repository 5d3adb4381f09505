#include "platform/ThreadValue.h"

#include <cstdlib>
#include <pthread.h>

namespace zrcm::platform {

uintptr_t ThreadValue::GetSlot()
{
    uintptr_t slot = m_slot.load(std::memory_order_acquire);
    if (slot != kNoSlot)
        return slot;
    pthread_key_t key{};
    // A process has over a hundred keys, and the library takes a handful.
    if (pthread_key_create(&key, nullptr) != 0)
        std::abort();
    if (m_slot.compare_exchange_strong(slot, key, std::memory_order_acq_rel))
        return key;
    pthread_key_delete(key);
    return slot;
}

ThreadValue::~ThreadValue()
{
    if (const uintptr_t slot = m_slot.load(); slot != kNoSlot)
        pthread_key_delete(static_cast<pthread_key_t>(slot));
}

intptr_t ThreadValue::Get()
{
    return reinterpret_cast<intptr_t>(pthread_getspecific(static_cast<pthread_key_t>(GetSlot())));
}

void ThreadValue::Set(intptr_t value)
{
    pthread_setspecific(static_cast<pthread_key_t>(GetSlot()), reinterpret_cast<void*>(value));
}

} // namespace zrcm::platform
