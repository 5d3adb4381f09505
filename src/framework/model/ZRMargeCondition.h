#pragma once

#include "foundation/container/ZRObjectList.h"
#include "foundation/text/ZRString.h"
#include "foundation/thread/ZRLock.h"

#include <string_view>

namespace zrcm {

class CZRTarget;

// The path of a property on which two targets agree when they are the same device.
class CZRMargeCondition
{
public:
    const CZRString& GetPath() const { return m_path; }
    void SetPath(std::string_view path) { m_path = path; }

private:
    CZRString m_path;
};

using CZRMargeConditionIterator = TZRObjectListIterator<CZRMargeCondition>;
using CZRMargeConditionConstIterator = TZRObjectListConstIterator<CZRMargeCondition>;

// The conditions under which a target list folds answers together. A writer holds the list's lock, a leaf,
// for its whole change; readers work on a copy.
class CZRMargeConditionList final : public TZRObjectList<CZRMargeCondition>, public CZRLockableObject
{
public:
    CZRMargeConditionList() = default;
    // Takes the source's lock.
    CZRMargeConditionList(const CZRMargeConditionList& source);
    CZRMargeConditionList& operator=(const CZRMargeConditionList& source);
    ~CZRMargeConditionList() override { RemoveAll(); }

    // Whether both targets have every condition's property, with equal values. It takes no lock.
    bool IsMatch(CZRTarget& source, CZRTarget& target) const;

private:
    CZRMargeCondition* CreateItem() override { return new CZRMargeCondition; }
    void DeleteItem(CZRMargeCondition* pItem) override { delete pItem; }
};

} // namespace zrcm
