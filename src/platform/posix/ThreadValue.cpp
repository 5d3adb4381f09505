#include "platform/ThreadValue.h"

#include <cstdlib>
#include <pthread.h>

namespace zrcm::platform {

uintptr_t ThreadValue::TakeSlot()
{
    pthread_key_t key{};
    // A process has over a hundred keys, and the library takes a handful.
    if (pthread_key_create(&key, nullptr) != 0)
        std::abort();
    return key;
}

void ThreadValue::GiveBack(uintptr_t slot)
{
    pthread_key_delete(static_cast<pthread_key_t>(slot));
}

intptr_t ThreadValue::Read(uintptr_t slot)
{
    return reinterpret_cast<intptr_t>(pthread_getspecific(static_cast<pthread_key_t>(slot)));
}

void ThreadValue::Write(uintptr_t slot, intptr_t value)
{
    pthread_setspecific(static_cast<pthread_key_t>(slot), reinterpret_cast<void*>(value));
}

} // namespace zrcm::platform
