#include "foundation/thread/ZRLock.h"

#include "foundation/error/ZROperation.h"

namespace zrcm {

bool CZRLockableObject::Lock() const
{
    if (!m_sync.Lock())
        ZRRaise<EZRLockException>(kStdModule);
    return true;
}

bool CZRLockableObject::Unlock() const
{
    if (!m_sync.Unlock())
        ZRRaise<EZRUnlockException>(kStdModule);
    return true;
}

CZRThreadLock::~CZRThreadLock()
{
    while (m_depth > 0)
        Unlock();
}

bool CZRThreadLock::Lock()
{
    if (!m_pSync || !m_pSync->Lock())
        return false;
    ++m_depth;
    return true;
}

bool CZRThreadLock::Unlock()
{
    if (m_depth == 0)
        return false;
    --m_depth;
    return m_pSync->Unlock();
}

} // namespace zrcm
