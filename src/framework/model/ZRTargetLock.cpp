#include "framework/model/ZRTargetLock.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"

namespace zrcm {

CZRTargetLock::CZRTargetLock(CZRTarget* pTarget) : m_target(pTarget)
{
    Lock();
}

CZRTargetLock::~CZRTargetLock()
{
    while (m_depth > 0)
        Unlock();
}

void CZRTargetLock::Lock()
{
    if (!m_target)
        return;
    m_target->Lock();
    ++m_depth;
}

void CZRTargetLock::Unlock()
{
    if (m_depth == 0)
        return;
    --m_depth;
    m_target->Unlock();
}

CZRProperty* CZRTargetLock::GetProperty(std::string_view path, bool create) const
{
    return m_target ? m_target->GetProperties().GetProperty(path, create) : nullptr;
}

CZRVariant ZRReadProperty(CZRTarget* pTarget, std::string_view path)
{
    const CZRTargetLock lock(pTarget);
    const CZRVariant* pValue = lock.GetProperty(path);
    return pValue ? *pValue : CZRVariant();
}

void ZRWriteProperty(CZRTarget* pTarget, std::string_view path, const CZRVariant& value)
{
    const CZRTargetLock lock(pTarget);
    if (CZRProperty* pProperty = lock.GetProperty(path, true))
        pProperty->SetValue(value);
}

} // namespace zrcm
