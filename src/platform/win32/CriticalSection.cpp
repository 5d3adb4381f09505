#include "platform/CriticalSection.h"

#include <new>
#include <windows.h>

namespace zrcm::platform {

struct CriticalSection::Native
{
    CRITICAL_SECTION section;
};

CriticalSection::Native& CriticalSection::GetNative()
{
    static_assert(sizeof(Native) <= sizeof(m_storage) && alignof(Native) <= alignof(CriticalSection));
    return *std::launder(reinterpret_cast<Native*>(m_storage));
}

CriticalSection::CriticalSection()
{
    // The debug record would be an allocation, and an entry in a process-wide list, for every lock.
    InitializeCriticalSectionEx(&(new (m_storage) Native)->section, 0, CRITICAL_SECTION_NO_DEBUG_INFO);
}

CriticalSection::~CriticalSection()
{
    DeleteCriticalSection(&GetNative().section);
}

void CriticalSection::Enter()
{
    EnterCriticalSection(&GetNative().section);
}

void CriticalSection::Leave()
{
    LeaveCriticalSection(&GetNative().section);
}

} // namespace zrcm::platform
