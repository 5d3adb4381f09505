#include "api/request/ZRRequestRoute.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {
namespace {

CZRString AddressOf(const CZRDeviceInfo& device, ZRIPVersions versions)
{
    if (versions & kIPv4)
        return device.GetIPv4Address();
    const std::vector<CZRString> addresses = device.GetIPv6AddressList();
    return (versions & kIPv6) && !addresses.empty() ? addresses.front() : CZRString();
}

} // namespace

CZRRequestRoute::CZRRequestRoute(const ZRRequestOrigin& origin, std::string function, ZRProtocols protocols)
    : m_device(origin.device),
      m_function(std::move(function)),
      m_protocols(protocols),
      m_useProtocol(origin.settings.useProtocol)
{}

std::optional<CZRRequestRoute> CZRRequestRoute::Choose(const ZRRequestOrigin& origin)
{
    switch (origin.settings.route) {
    case ZRRoute::IP: return ChooseNetworkFunction(origin);
    case ZRRoute::Local:
        if (!(origin.settings.useProtocol & kLocalProtocols))
            return std::nullopt;
        return CZRRequestRoute(origin, "ExecLocalOperation", 0);
    case ZRRoute::Share:
        if (origin.device->GetDeviceHandle().UsesLocalChannel(ZRRoute::Share))
            return CZRRequestRoute(origin, "IODataShareLOCAL", 0);
        return CZRRequestRoute(origin, "IODataShareSNMP", kProtocolSNMP);
    }
    return std::nullopt;
}

// ZRPC has no form for IPv6, and is left out as soon as the id allows that version.
std::optional<CZRRequestRoute> CZRRequestRoute::ChooseNetworkFunction(const ZRRequestOrigin& origin)
{
    const CZRVirtualHandleSettingData& settings = origin.settings;
    const ZRProtocols possible = settings.ipVer & kIPv6 ? kProtocolSNMP : kProtocolSNMP | kProtocolZRPC;
    CZRRequestRoute route(origin, "IOData", settings.useProtocol & possible);
    if (route.m_protocols & kProtocolZRPC)
        route.m_function += "ZRPC";
    if (route.m_protocols & kProtocolSNMP)
        route.m_function += "SNMP";
    route.m_address = AddressOf(*origin.device, settings.ipVer);
    if (route.m_protocols == 0 || route.m_address.IsEmpty())
        return std::nullopt;
    return route;
}

ZRFunctionCall CZRRequestRoute::Prepare(std::string packetList) const
{
    const CZRTargetLock lock(GetTarget());
    if (UsesLocalChannel()) {
        GetTarget().SetUseProtocol(m_useProtocol);
        if (packetList == "GetStatus" || packetList == "LocalGetStatus")
            packetList = "ExecGetStatus";
    }
    CZRProperty* pDestination = lock.GetProperty("toIPAddress");
    if (pDestination && !m_address.IsEmpty())
        pDestination->SetString(m_address);
    return {m_function, std::move(packetList)};
}

} // namespace zrcm
