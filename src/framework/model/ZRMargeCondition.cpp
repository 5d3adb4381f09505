#include "framework/model/ZRMargeCondition.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"

#include <algorithm>
#include <string_view>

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

namespace {

// Looks up without making anything: the test runs under the list's lock only, on targets that other threads
// may be reading.
CZRProperty* FindProperty(CZRTarget& target, std::string_view path)
{
    CZRProperty* pRoot = target.FindProperties();
    return pRoot ? pRoot->GetProperty(path) : nullptr;
}

} // namespace

bool CZRMargeConditionList::IsMatch(CZRTarget& source, CZRTarget& target) const
{
    return std::ranges::all_of(*this, [&](const CZRMargeCondition* pCondition) {
        const CZRProperty* pOurs = FindProperty(source, pCondition->GetPath());
        const CZRProperty* pTheirs = FindProperty(target, pCondition->GetPath());
        return pOurs && pTheirs && pOurs->Equals(*pTheirs);
    });
}

} // namespace zrcm
