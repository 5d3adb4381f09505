#include "api/probe/ZRProbeSettings.h"

#include "api/common/ZRCallerDocument.h"
#include "api/device/ZRDeviceInfo.h"
#include "foundation/net/ZRSocketAddress.h"
#include "framework/model/ZRSubnetInfo.h"
#include "framework/module/ZRModuleParam.h"
#include "platform/Resolver.h"

#include <algorithm>

namespace zrcm {
namespace {

struct ModeType
{
    std::string_view word;
    ZRProbeMode mode;
    CZRString ZRProbeSettings::*pFilter; // Where the text of Mode goes, if anywhere.
};

constexpr ModeType kModeTypes[] = {
    {"NAME", ZRProbeMode::Name, &ZRProbeSettings::nameFilter},
    {"ID", ZRProbeMode::Id, &ZRProbeSettings::idFilter},
    {"IP", ZRProbeMode::IP, &ZRProbeSettings::addressFilter},
    {"IPRANGE", ZRProbeMode::IPRange, nullptr},
    {"MACADDRESS", ZRProbeMode::MACAddress, &ZRProbeSettings::macAddressFilter},
    {"LOCAL", ZRProbeMode::Local, nullptr},
    {"SHARE", ZRProbeMode::Share, nullptr},
};

bool ReadModeType(const CZRCallerDocument& document, ZRProbeSettings& settings)
{
    const std::optional<CZRString> filter = document.GetElementText("Mode");
    const std::optional<CZRString> word = document.GetElementAttribute("Mode", "Type");
    if (!filter || !word)
        return false;
    const ModeType* pType = std::ranges::find(kModeTypes, word->View(), &ModeType::word);
    if (pType == std::end(kModeTypes)) {
        settings.mode = ZRProbeMode::None;
        return false;
    }
    settings.mode = pType->mode;
    if (pType->pFilter)
        settings.*pType->pFilter = *filter;
    return true;
}

void ReadSubnets(const CZRCallerDocument& document, ZRProbeSettings& settings, CZRSubnetInfoList& subnets)
{
    const CZRXmlElement* pList = document.GetRoot().GetElementByPath("Mode/SubnetAddressList");
    if (!pList)
        return;
    std::vector<CZRSubnetInfo> listed;
    for (const CZRXmlElement& subnet : pList->ChildElements()) {
        const CZRString& address = subnet.GetAttribute("networkAddress");
        const CZRString& mask = subnet.GetAttribute("subnetMask");
        if (!address.IsEmpty() && !mask.IsEmpty())
            listed.emplace_back(address, mask);
    }
    subnets.Replace(listed);
    settings.addressFilter.Empty();
}

bool ReadRange(const CZRCallerDocument& document, ZRProbeSettings& settings)
{
    const std::optional<CZRString> start = document.GetElementAttribute("Mode", "Start");
    const std::optional<CZRString> end = document.GetElementAttribute("Mode", "End");
    settings.rangeStart = start.value_or("");
    settings.rangeEnd = end.value_or("");
    return start && end;
}

void ReadProtocols(const CZRCallerDocument& document, ZRProbeSettings& settings)
{
    if (!document.GetElementText("Protocol"))
        return;
    const CZRString words = document.GetElementAttribute("Protocol", "p").value_or("");
    settings.protocols =
        (words.Find("ZRPC") >= 0 ? kProtocolZRPC : 0) | (words.Find("SLP") >= 0 ? kProtocolSLP : 0);
    settings.ipVersions = ZRParseIPVersions(document.GetElementAttribute("Protocol", "ip").value_or(""));
}

// Only literals count, so that a filter never sends the name servers a query for each device.
std::optional<platform::Endpoint> ParseIPv4(const CZRString& text)
{
    if (!CZRSocketAddress::IsIPv4Literal(text))
        return std::nullopt;
    return platform::ParseNumericHost(CZRSocketAddress::NormalizeIPv4Text(text));
}

// Each byte is bounded on its own.
bool IsInRange(const CZRString& addressText, const CZRString& startText, const CZRString& endText)
{
    const auto address = ParseIPv4(addressText);
    const auto start = ParseIPv4(startText);
    const auto end = ParseIPv4(endText);
    if (!address || !start || !end)
        return false;
    for (size_t i = 0; i < platform::kIPv4AddressSize; ++i) {
        if (address->address[i] < start->address[i] || address->address[i] > end->address[i])
            return false;
    }
    return true;
}

bool Passes(const CZRString& filter, const CZRString& value)
{
    return filter.IsEmpty() || filter == value;
}

} // namespace

void ZRProbeSettings::ResetProbeMode()
{
    *this = {.nameFilter = nameFilter,
             .idFilter = idFilter,
             .addressFilter = addressFilter,
             .timeOut = timeOut,
             .retry = retry,
             .retryInterval = retryInterval,
             .extendInfo = extendInfo};
}

bool ZRProbeSettings::Read(const CZRCallerDocument& document, CZRSubnetInfoList& subnets)
{
    if (!ReadModeType(document, *this))
        return false;
    if (mode == ZRProbeMode::IP)
        ReadSubnets(document, *this, subnets);
    if (mode == ZRProbeMode::IPRange && !ReadRange(document, *this))
        return false;

    if (const std::optional<CZRString> text = document.GetElementAttribute("Mode", "OverRouter"))
        overRouter = *text == "TRUE" ? kTtlOverRouters : kTtlLocalSegment;
    mergeNotification = document.GetElementAttribute("Mode", "MergeNotification").value_or("") == "TRUE";
    ReadProtocols(document, *this);
    timeOut = document.GetElementNumber("TimeOut", 1, kDefaultTimeOut);
    retry = document.GetElementNumber("Retry", 0, kDefaultRetry);
    retryInterval = document.GetElementNumber("RetryInterval", 1, kDefaultRetryInterval);
    extendInfo = document.GetElementText("ExtendInfo").value_or("") == "TRUE";
    return true;
}

std::string ZRProbeSettings::MakeProbeFunctionName(bool hasSubnets) const
{
    std::string name = "Probe";
    if ((protocols & kProtocolZRPC) && (ipVersions & kIPv4))
        name += "ZRPC";
    if (protocols & kProtocolSLP)
        name += "SLP";
    if (hasSubnets)
        name += "Subnet";
    if (ipVersions & kIPv6)
        name += (ipVersions & kIPv4) ? "IPv4IPv6" : "IPv6";
    return name;
}

void ZRProbeSettings::SetProbeParams(CZRModuleParamCollection& params) const
{
    params.GetParam("ZRMDProbe.Probe_Interval", true)->SetUInt(timeOut);
    params.GetParam("ZRMDProbe.Probe_RetryInterval", true)->SetLong(static_cast<int32_t>(retryInterval));
    params.GetParam("ZRMDProbe.Probe_RetryCount", true)->SetLong(static_cast<int32_t>(retry));
}

bool ZRProbeSettings::MatchProbeFilter(const CZRDeviceInfo& device) const
{
    switch (mode) {
    case ZRProbeMode::Name: return Passes(nameFilter, device.GetDeviceHandle().GetPrinterName());
    case ZRProbeMode::Id: return Passes(idFilter, device.GetDeviceIdProperty().ToString());
    case ZRProbeMode::IP:
        return CZRSocketAddress::IsIPv6Literal(addressFilter)
                   ? device.MatchIPv6Address(addressFilter)
                   : Passes(addressFilter, device.GetIPv4Address());
    case ZRProbeMode::IPRange: return IsInRange(device.GetIPv4Address(), rangeStart, rangeEnd);
    case ZRProbeMode::MACAddress: return Passes(macAddressFilter, device.GetMACAddress());
    case ZRProbeMode::Local:
    case ZRProbeMode::Share: return true;
    case ZRProbeMode::None: return false;
    }
    return false;
}

} // namespace zrcm
