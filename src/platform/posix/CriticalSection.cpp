#include "platform/CriticalSection.h"

#include <new>
#include <pthread.h>

namespace zrcm::platform {

struct CriticalSection::Native
{
    pthread_mutex_t mutex;
};

CriticalSection::Native& CriticalSection::GetNative()
{
    static_assert(sizeof(Native) <= sizeof(m_storage) && alignof(Native) <= alignof(CriticalSection));
    return *std::launder(reinterpret_cast<Native*>(m_storage));
}

CriticalSection::CriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&(new (m_storage) Native)->mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

CriticalSection::~CriticalSection()
{
    pthread_mutex_destroy(&GetNative().mutex);
}

void CriticalSection::Enter()
{
    pthread_mutex_lock(&GetNative().mutex);
}

void CriticalSection::Leave()
{
    pthread_mutex_unlock(&GetNative().mutex);
}

} // namespace zrcm::platform
