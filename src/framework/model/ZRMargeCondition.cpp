#include "framework/model/ZRMargeCondition.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"

#include <algorithm>

namespace zrcm {

CZRMargeConditionList::CZRMargeConditionList(const CZRMargeConditionList& source) : CZRMargeConditionList()
{
    CZRThreadLock lock(source);
    Append(source);
}

CZRMargeConditionList& CZRMargeConditionList::operator=(const CZRMargeConditionList& source)
{
    if (this != &source) {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the two locks are never held together.
        const CZRMargeConditionList snapshot(source);
        CZRThreadLock lock(*this);
        Copy(snapshot);
    }
    return *this;
}

bool CZRMargeConditionList::IsMatch(CZRTarget& source, CZRTarget& target) const
{
    return std::ranges::all_of(*this, [&](const CZRMargeCondition* pCondition) {
        const CZRProperty* pOurs = source.GetProperties().GetProperty(pCondition->GetPath());
        const CZRProperty* pTheirs = target.GetProperties().GetProperty(pCondition->GetPath());
        return pOurs && pTheirs && pOurs->Equals(*pTheirs);
    });
}

} // namespace zrcm
