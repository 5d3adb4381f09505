#pragma once

#include "foundation/value/ZRVariant.h"

#include <cstdint>
#include <string_view>

namespace zrcm {

class CZRProperty;
class CZRTarget;

// Holds a target's lock for a scope, as every access to its properties and attributes must. The lock is
// re-entrant. With a null target the guard does nothing.
class CZRTargetLock
{
public:
    explicit CZRTargetLock(CZRTarget* pTarget);
    explicit CZRTargetLock(CZRTarget& target) : CZRTargetLock(&target) {}
    CZRTargetLock(const CZRTargetLock&) = delete;
    CZRTargetLock& operator=(const CZRTargetLock&) = delete;
    // Gives up whatever the guard still holds.
    ~CZRTargetLock();

    void Lock();
    void Unlock();

    // The target's property at the path, or null, also without a target. Use it only while the lock is held.
    CZRProperty* GetProperty(std::string_view path, bool create = false) const;

private:
    CZRTarget* m_target;
    uint32_t m_depth = 0;
};

// A copy of a property's value, taken under the target's lock. Empty without a target or such a property.
CZRVariant ZRReadProperty(CZRTarget* pTarget, std::string_view path);

// Assigns a property, which is created when missing, under the target's lock. Does nothing without a target
// or with a malformed path, such as the empty one.
void ZRWriteProperty(CZRTarget* pTarget, std::string_view path, const CZRVariant& value);

} // namespace zrcm
