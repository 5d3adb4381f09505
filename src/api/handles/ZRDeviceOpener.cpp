#include "api/handles/ZRDeviceOpener.h"

#include "api/common/ZRCallerDocument.h"
#include "api/common/ZRResult.h"
#include "api/device/ZRIdentification.h"
#include "api/ports/ZRLocalPortResolver.h"
#include "api/ports/ZRShareAgentProbe.h"
#include "foundation/net/ZRSocketAddress.h"
#include "framework/ZRCMApi.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {
namespace {

constexpr const char* kShareAgentPort = "3289";
constexpr uint32_t kLocalPortType = 1;

void WriteText(CZRTarget& target, std::string_view path, const CZRString& text)
{
    ZRWriteProperty(&target, path, CZRVariant(text));
}

void WriteAddresses(CZRTarget& target, const CZRString& address)
{
    const bool ipv6 = !address.IsEmpty() && CZRSocketAddress::GetHostFamily(address) == ZRIPFamilies::IPv6;
    WriteText(target, ipv6 ? "SLP.IPv6Address" : "IPAddress", address);
    WriteText(target, "toIPAddress", address);
    WriteText(target, "MACAddress", "");
    WriteText(target, "toMACAddress", "");
}

uint32_t ShareKindOf(ZRRouteCode code)
{
    switch (code) {
    case ZRRouteCode::ServerNetworkPort: return kShareKindSNMP;
    case ZRRouteCode::ServerLocalPort: return kShareKindLocal;
    default: return kShareKindUnknown;
    }
}

ZRRoute FillTarget(CZRTarget& target, const ZRResolvedName& resolved)
{
    WriteAddresses(target, resolved.address);
    if (resolved.route == ZRRouteCode::Network)
        return ZRRoute::IP;

    const CZRTargetLock lock(target);
    if (resolved.route == ZRRouteCode::LocalPort) {
        target.SetPrinterName(resolved.queueName);
        target.SetPortType(kLocalPortType);
        return ZRRoute::Local;
    }
    WriteText(target, "toPort", kShareAgentPort);
    target.SetShareName(resolved.queueName);
    target.SetSharePort(resolved.portName, ShareKindOf(resolved.route));
    return ZRRoute::Share;
}

bool ApplySettings(CZRDeviceHandle& handle, std::string_view text)
{
    CZRCallerDocument document;
    if (!document.Load(text))
        return false;
    CZRVirtualHandleSettingData settings = handle.GetSettings();
    ReadTimeSettings(document, settings);
    handle.SetSettings(settings);
    return true;
}

} // namespace

CZRDeviceOpener::Opened CZRDeviceOpener::Open(std::string_view name, std::optional<std::string_view> settings,
                                              const CZRStopToken& stop) const
{
    ZRDevicePtr device;
    const ZRFailure failure = ZRTry(kFrameworkModule, [&] { device = Resolve(name, stop); });
    if (!device)
        return {ZRAs<EZRMemoryAllocException>(failure) ? ZR_ERROR_OUT_OF_MEMORY : ZR_ERROR_NOT_FOUND};
    if (settings && !ApplySettings(device->GetDeviceHandle(), *settings))
        return {ZR_ERROR_BAD_DOCUMENT};

    ZRHandlePtr handle = m_collection.AddIdIfKnown(*device);
    if (!handle) {
        if (!IdentifyDevice(*device, false, stop))
            return {ZR_ERROR_NOT_FOUND};
        handle = m_collection.AddDeviceOfHandle(device);
    }
    return {handle->GetId(), handle};
}

ZRDevicePtr CZRDeviceOpener::Resolve(std::string_view name, const CZRStopToken& stop) const
{
    const auto searchAddress = [&](const CZRString& macAddress) {
        const auto found =
            CZRShareAgentProbe(m_api, "ProbeKalvoNetPort").Run({.macAddress = macAddress}, stop);
        return found ? found->address : CZRString();
    };
    const ZRResolvedName resolved = CZRLocalPortResolver(m_threads, searchAddress, stop).Resolve(name);
    if (resolved.route == ZRRouteCode::None)
        return nullptr;

    ZRTargetPtr target = m_api.CreateTarget();
    const ZRRoute route = FillTarget(*target, resolved);
    return std::make_shared<CZRDeviceInfo>(std::move(target), route);
}

} // namespace zrcm
