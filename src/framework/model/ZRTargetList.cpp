#include "framework/model/ZRTargetList.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRTarget.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kTargetListModule = "ZRTargetList";

} // namespace

void CZRTargetList::Release()
{
    RequireController().DeleteTargetList(this);
}

CZRTarget* CZRTargetList::Add(CZRTarget* pTarget)
{
    if (!pTarget)
        return nullptr;
    return ZROperation(kTargetListModule, [&] {
        CZRThreadLock lock(*this);
        m_targets.push_back(pTarget);
        pTarget->m_list = this;
        return pTarget;
    });
}

CZRTarget* CZRTargetList::Add(ZRTargetPtr target)
{
    Add(target.get());
    return target.release();
}

CZRTarget* CZRTargetList::MargeOrAddTarget(CZRTarget* pSource, bool& bMarge)
{
    if (!pSource)
        return nullptr;
    return ZROperation(kTargetListModule, [&] {
        // Declared first, so that a failed copy is released after the lock.
        ZRTargetPtr copy;
        CZRThreadLock lock(*this);
        if (CZRTarget* pMatch = MargeIntoMatch(*pSource)) {
            bMarge = true;
            return pMatch;
        }
        copy = RequireController().CreateTarget();
        copy->Copy(*pSource);
        Add(copy.get());
        bMarge = false;
        return copy.release();
    });
}

CZRTarget* CZRTargetList::MargeIntoMatch(CZRTarget& source)
{
    const CZRMargeConditionList conditions(RequireController().GetMargeConditionList());
    if (conditions.GetCount() == 0)
        return nullptr;
    for (CZRTarget* pTarget : m_targets) {
        CZRThreadLock lock(*pTarget);
        if (pTarget != &source && conditions.IsMatch(source, *pTarget)) {
            pTarget->Marge(source);
            return pTarget;
        }
    }
    return nullptr;
}

// Here and in RemoveAll, the controller's lock keeps a target's own Release from finding it half taken out.
void CZRTargetList::RemoveAt(CZRTarget* pTarget, bool bDestroyTarget)
{
    ZROperation(kTargetListModule, [&] {
        CZRThreadLock controllerLock(RequireController());
        if (!bDestroyTarget) {
            UnlinkOldest(pTarget);
        } else if (Unlink(pTarget) && pTarget->ClaimRelease()) {
            controllerLock.Unlock();
            pTarget->Release(true);
        }
    });
}

void CZRTargetList::RemoveAll()
{
    ZROperation(kTargetListModule, [&] {
        CZRFirstFailure failures(kTargetListModule);
        for (CZRTarget* pTarget : ClaimAll())
            failures.Run([&] { pTarget->Release(true); });
        failures.RethrowIfFailed();
    });
}

uint32_t CZRTargetList::GetCount() const
{
    CZRThreadLock lock(*this);
    return static_cast<uint32_t>(m_targets.size());
}

TZRObjectSequence<CZRTarget> CZRTargetList::ClaimAll()
{
    CZRThreadLock controllerLock(RequireController());
    CZRThreadLock lock(*this);
    TZRObjectSequence<CZRTarget> targets;
    targets.swap(m_targets);
    for (CZRTarget* pTarget : targets)
        Disown(*pTarget);
    targets.remove_if([](CZRTarget* pTarget) { return !pTarget->ClaimRelease(); });
    return targets;
}

bool CZRTargetList::Unlink(CZRTarget* pTarget)
{
    CZRThreadLock lock(*this);
    if (m_targets.remove(pTarget) == 0)
        return false;
    Disown(*pTarget);
    return true;
}

void CZRTargetList::UnlinkOldest(CZRTarget* pTarget)
{
    CZRThreadLock lock(*this);
    const auto entry = std::ranges::find(m_targets, pTarget);
    if (entry == m_targets.end())
        return;
    const auto later = m_targets.erase(entry);
    if (std::find(later, m_targets.end(), pTarget) == m_targets.end())
        Disown(*pTarget);
}

void CZRTargetList::Disown(CZRTarget& target)
{
    CZRTargetList* pThis = this;
    target.m_list.compare_exchange_strong(pThis, nullptr);
}

} // namespace zrcm
