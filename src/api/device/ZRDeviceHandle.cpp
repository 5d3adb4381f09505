/*
 * Keeps the settings under a mutex of its own and copies them whole in and out, while names and
 * the share kind are read from the target anew on each call.
 */
#include "api/device/ZRDeviceHandle.h"

#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {

CZRDeviceHandle::CZRDeviceHandle(ZRTargetPtr target, ZRRoute route, ZRIPVersions ipVersion)
    : m_target(std::move(target)),
      m_route(route)
{
    m_settings.route = route;
    // A local route leaves ipVer and overRouter at 0, which stands for having no network.
    if (route != ZRRoute::Local) {
        m_settings.ipVer = ipVersion;
        m_settings.overRouter = kTtlOverRouters;
    }
}

CZRVirtualHandleSettingData CZRDeviceHandle::GetSettings() const
{
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

void CZRDeviceHandle::SetSettings(const CZRVirtualHandleSettingData& settings)
{
    const std::lock_guard lock(m_mutex);
    m_settings = settings;
}

void CZRDeviceHandle::SetOverRouter(uint16_t timeToLive)
{
    const std::lock_guard lock(m_mutex);
    m_settings.overRouter = timeToLive;
}

void CZRDeviceHandle::AddUseProtocol(ZRProtocols protocols)
{
    const std::lock_guard lock(m_mutex);
    // Only adds bits, in one locked step, so protocols noted by two threads at once are both kept.
    m_settings.useProtocol |= protocols;
}

CZRVariant CZRDeviceHandle::ReadProperty(std::string_view path) const
{
    return ZRReadProperty(m_target.get(), path);
}

CZRString CZRDeviceHandle::ReadText(std::string_view path) const
{
    return ReadProperty(path).ToString();
}

uint32_t CZRDeviceHandle::GetShareKind() const
{
    const CZRTargetLock lock(*m_target);
    return m_target->GetSharePort();
}

CZRString CZRDeviceHandle::GetPrinterName() const
{
    if (m_route == ZRRoute::IP)
        return ReadText("MIB.prtPrinterName");
    const CZRTargetLock lock(*m_target);
    return m_route == ZRRoute::Local ? m_target->GetPrinterName() : m_target->GetShareName();
}

bool CZRDeviceHandle::UsesLocalChannel(ZRRoute idRoute) const
{
    // A share of unknown kind counts as local here, since only the SNMP kind is ruled out. Other
    // routes never get as far as asking for the share kind, which takes the target's lock.
    return idRoute == ZRRoute::Local || (idRoute == ZRRoute::Share && GetShareKind() != kShareKindSNMP);
}

} // namespace zrcm
