/*
 * Turns a device's settings into a DeviceHandleSetting document, and such a document back into
 * settings. Reading starts from a copy of the device's settings and overwrites what the document
 * gives, so elements such as TimeOut may be left out, while Route and UseProtocol must name
 * something the device speaks. The same tables of words serve both directions, and route and
 * protocol words must match exactly, case included.
 */
#include "api/device/ZRHandleSettings.h"

#include "api/common/ZRCallerDocument.h"

#include <algorithm>

namespace zrcm {
namespace {

struct RouteName
{
    ZRRoute route;
    std::string_view word;
    ZRProtocols protocols; // The device must speak one of these.
};

constexpr RouteName kRoutes[] = {
    {ZRRoute::IP, "IP", kNetworkProtocols},
    {ZRRoute::Local, "LOCAL", kLocalProtocols},
    {ZRRoute::Share, "SHARE", kNetworkProtocols | kLocalProtocols},
};

// A bit that has no entry in kProtocolNames is left out of the text.
std::string ProtocolsText(ZRProtocols protocols)
{
    std::string text;
    for (const auto& [bit, word] : kProtocolNames) {
        if (protocols & bit)
            text.append(text.empty() ? "" : ";").append(word);
    }
    return text;
}

std::string_view IPVersionsText(ZRIPVersions versions)
{
    switch (versions) {
    case kIPv4: return "IPv4";
    case kIPv6: return "IPv6";
    case kIPv4 | kIPv6: return "IPv4:IPv6";
    default: return "";
    }
}

std::string_view OverRouterText(const CZRVirtualHandleSettingData& settings)
{
    // Without an IP version there is nothing to tell, except for a share, which gets TRUE or FALSE
    // in any case.
    if (settings.ipVer == 0 && settings.route != ZRRoute::Share)
        return "";
    return settings.overRouter == kTtlOverRouters ? "TRUE" : "FALSE";
}

ZRProtocols ParseProtocols(std::string_view text)
{
    // The added semicolons make a word match only as a whole: "AB;C" becomes ";AB;C;", in which
    // ";C;" is found but ";B;" is not. Unknown words are ignored.
    const std::string list = ";" + std::string(text) + ";";
    ZRProtocols protocols = 0;
    for (const auto& [bit, word] : kProtocolNames) {
        if (list.find(";" + std::string(word) + ";") != std::string::npos)
            protocols |= bit;
    }
    return protocols;
}

uint16_t ParseOverRouter(std::string_view text)
{
    if (text == "TRUE")
        return kTtlOverRouters;
    // Any other text gives 0, which ReadHandleSettings refuses for a device on the IP route.
    return text == "FALSE" ? kTtlLocalSegment : 0;
}

bool HasTimeThatIsNoNumber(const CZRCallerDocument& document)
{
    constexpr std::string_view kTimes[] = {"TimeOut", "Retry", "RetryInterval"};
    return std::ranges::any_of(kTimes, [&](std::string_view element) {
        // A missing element is fine, as the device's own value then stays. One that is present but
        // gives no number spoils the whole document.
        return document.GetElementText(element) && !document.GetElementNumber(element);
    });
}

} // namespace

std::string WriteHandleSettings(const CZRVirtualHandleSettingData& settings)
{
    CZRXmlDocument document;
    CZRXmlElement& root = *document.AppendChild(document.CreateElement("DeviceHandleSetting"));
    // The result of the search is dereferenced as it is, so kRoutes must have an entry for the
    // route of any settings written here.
    root.AppendElement("Route")->SetText(std::ranges::find(kRoutes, settings.route, &RouteName::route)->word);
    root.AppendElement("UseProtocol")->SetText(ProtocolsText(settings.useProtocol));
    root.AppendElement("IPVer")->SetText(IPVersionsText(settings.ipVer));
    root.AppendElement("TimeOut")->SetText(std::to_string(settings.timeOut));
    root.AppendElement("Retry")->SetText(std::to_string(settings.retry));
    root.AppendElement("RetryInterval")->SetText(std::to_string(settings.retryInterval));
    root.AppendElement("OverRouter")->SetText(OverRouterText(settings));
    document.SetFormatOutput(true);
    return std::string(document.SaveText().View());
}

std::optional<CZRVirtualHandleSettingData> ReadHandleSettings(const CZRCallerDocument& document,
                                                              const CZRVirtualHandleSettingData& device,
                                                              ZRProtocols supported)
{
    // A missing Route becomes an empty word, which no entry of kRoutes has, and so is refused
    // below.
    const CZRString routeWord = document.GetElementText("Route").value_or("");
    const RouteName* pRoute = std::ranges::find(kRoutes, routeWord.View(), &RouteName::word);
    if (pRoute == std::end(kRoutes) || !(pRoute->protocols & supported) || HasTimeThatIsNoNumber(document))
        return std::nullopt;

    CZRVirtualHandleSettingData settings = device;
    settings.route = pRoute->route;
    // Protocols that the device does not speak are dropped quietly; the document is refused only
    // if none is left.
    settings.useProtocol = ParseProtocols(document.GetElementText("UseProtocol").value_or("")) & supported;
    ReadTimeSettings(document, settings);
    if (const std::optional<CZRString> text = document.GetElementText("IPVer"))
        settings.ipVer = ZRParseIPVersions(*text);
    if (const std::optional<CZRString> text = document.GetElementText("OverRouter"))
        settings.overRouter = ParseOverRouter(*text);

    // It is the device's own route that counts here, not the one in the document. A device on the
    // IP route needs both values, while the zeros of a local device pass.
    const bool lacksNetworkSetting =
        device.route == ZRRoute::IP && (settings.ipVer == 0 || settings.overRouter == 0);
    if (settings.useProtocol == 0 || lacksNetworkSetting)
        return std::nullopt;
    return settings;
}

void ReadTimeSettings(const CZRCallerDocument& document, CZRVirtualHandleSettingData& settings)
{
    settings.timeOut = document.GetElementNumber("TimeOut", 0, settings.timeOut);
    settings.retry = document.GetElementNumber("Retry", 0, settings.retry);
    settings.retryInterval = document.GetElementNumber("RetryInterval", 1, settings.retryInterval);
}

} // namespace zrcm
