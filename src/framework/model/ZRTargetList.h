#pragma once

#include "foundation/container/ZRObjectListIterator.h"
#include "foundation/thread/ZRLock.h"
#include "framework/ZRApiObject.h"
#include "framework/ZRHolders.h"

#include <cstdint>

namespace zrcm {

using CZRTargetIterator = TZRObjectListIterator<CZRTarget>;
using CZRTargetConstIterator = TZRObjectListConstIterator<CZRTarget>;

// Owns targets in the order of filing. A target belongs to one list at a time, and leaves it when released.
//
// The operations take the list's lock themselves; only a walk needs the caller to hold it. Whatever removes
// targets is called without it. Stop the probes that fill a list before emptying it.
class CZRTargetList : public CZRApiObject, public CZRLockableObject
{
public:
    explicit CZRTargetList(CZRCMApi* pApi) : CZRApiObject(pApi) {}

    // Releases every target and deletes the list.
    void Release();

    // Takes the target over and returns it. Null is ignored; a target may be filed more than once.
    CZRTarget* Add(CZRTarget* pTarget);
    CZRTarget* Add(ZRTargetPtr target);

    // Merges the source into the first other target that meets the controller's merge conditions, or else
    // files a copy of it, and says in `bMarge` which it did. Returns the listed target, or null for null.
    // The source stays the caller's, who keeps other threads from changing it.
    CZRTarget* MargeOrAddTarget(CZRTarget* pSource, bool& bMarge);

    // Either releases the target, or takes out its oldest entry and with the last entry hands the target back
    // to the caller. Does nothing for a target that is not listed.
    void RemoveAt(CZRTarget* pTarget, bool bDestroyTarget);
    // Releases every target, oldest first, and then passes on the first failure.
    void RemoveAll();

    uint32_t GetCount() const;
    CZRTargetIterator GetIterator() { return CZRTargetIterator(m_targets); }
    CZRTargetConstIterator GetConstIterator() const { return CZRTargetConstIterator(m_targets); }
    auto begin() const { return m_targets.begin(); }
    auto end() const { return m_targets.end(); }

    // A hook for the lists of a custom factory, called on the emptied list just before deletion.
    virtual void OnDelete() {}

private:
    friend class CZRModuleController;

    // Takes out every entry of the target, and says whether there was one.
    bool Unlink(CZRTarget* pTarget);
    void UnlinkOldest(CZRTarget* pTarget);
    // Empties the list and returns each of its targets once, for the caller to release.
    TZRObjectSequence<CZRTarget> ClaimAll();
    void Disown(CZRTarget& target);
    CZRTarget* MargeIntoMatch(CZRTarget& source);

    TZRObjectSequence<CZRTarget> m_targets;
};

} // namespace zrcm
