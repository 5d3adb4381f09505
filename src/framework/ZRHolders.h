#pragma once

#include <memory>

namespace zrcm {

class CZRModuleInstance;
class CZRProperty;
class CZRPropertyCollection;
class CZRTarget;
class CZRTargetList;

// Gives an object back to the framework through its `Release`. The object is gone even when that fails, so
// the failure is dropped; to see it, write `holder.release()->Release()`.
struct ZRReleaser
{
    void operator()(CZRModuleInstance* pInstance) const noexcept;
    void operator()(CZRProperty* pProperty) const noexcept;
    void operator()(CZRPropertyCollection* pCollection) const noexcept;
    void operator()(CZRTarget* pTarget) const noexcept;
    void operator()(CZRTargetList* pList) const noexcept;
};

// Emptying a holder of an instance, a target or a list joins module threads and waits for a callback in
// delivery. Do it outside every lock that a module or a listener takes, and before the framework terminates.
using ZRInstancePtr = std::unique_ptr<CZRModuleInstance, ZRReleaser>;
using ZRTargetPtr = std::unique_ptr<CZRTarget, ZRReleaser>;
using ZRTargetListPtr = std::unique_ptr<CZRTargetList, ZRReleaser>;
using ZRPropertyPtr = std::unique_ptr<CZRProperty, ZRReleaser>;
using ZRPropertyCollectionPtr = std::unique_ptr<CZRPropertyCollection, ZRReleaser>;

} // namespace zrcm
