#include "framework/ZRHolders.h"

#include "foundation/error/ZROperation.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"
#include "framework/module/ZRModuleInstance.h"

namespace zrcm {
namespace {

void ReleaseQuietly(auto* pObject) noexcept
{
    ZRTry(kFrameworkModule, [&] { pObject->Release(); });
}

} // namespace

void ZRReleaser::operator()(CZRModuleInstance* pInstance) const noexcept
{
    ReleaseQuietly(pInstance);
}

void ZRReleaser::operator()(CZRProperty* pProperty) const noexcept
{
    ReleaseQuietly(pProperty);
}

void ZRReleaser::operator()(CZRPropertyCollection* pCollection) const noexcept
{
    ReleaseQuietly(pCollection);
}

void ZRReleaser::operator()(CZRTarget* pTarget) const noexcept
{
    ReleaseQuietly(pTarget);
}

void ZRReleaser::operator()(CZRTargetList* pList) const noexcept
{
    ReleaseQuietly(pList);
}

} // namespace zrcm
