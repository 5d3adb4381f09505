#include "api/request/ZRCapability.h"

#include "api/device/ZRDeviceInfo.h"
#include "api/request/ZRInputStream.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kLocationPart = "Location";

// Not the order of a settings document, which begins with SNMP.
constexpr ZRProtocols kProtocolOrder[] = {
    kProtocolZRPC, kProtocolSNMP, kProtocolSLP, kProtocolQRL, kProtocolREMOTE, kProtocolD4, kProtocolWSCP,
};

std::string ProtocolText(ZRProtocols protocols)
{
    std::string text;
    for (const ZRProtocols protocol : kProtocolOrder) {
        if (protocols & protocol) {
            text += text.empty() ? "" : ";";
            text += std::ranges::find(kProtocolNames, protocol, &ZRProtocolName::bit)->word;
        }
    }
    return text;
}

// A printer counts only if it can turn the sheet over both edges.
bool PrintsDuplex(const CZRDeviceHandle& handle)
{
    const CZRTargetLock lock(handle.GetTarget());
    bool longEdge = false;
    bool shortEdge = false;
    for (uint32_t row = 1;; ++row) {
        const CZRProperty* pMediaPath =
            lock.GetProperty("MIB.prtMediaPathDescription." + std::to_string(row) + ".Field");
        if (!pMediaPath)
            return longEdge && shortEdge;
        const CZRString description = pMediaPath->ToString();
        longEdge = longEdge || description == "Duplex Long Edge Binding";
        shortEdge = shortEdge || description == "Duplex Short Edge Binding";
    }
}

void AppendIdentity(CZRXmlElement& root, const CZRDeviceInfo& device)
{
    root.AppendElement("SupportProtocol")->SetText(ProtocolText(device.GetSupportedProtocols()));
    root.AppendElement("IPV4_Address")->SetText(device.GetIPv4Address());
    CZRXmlElement& addresses = *root.AppendElement("IPV6_AddressList");
    for (const CZRString& address : device.GetIPv6AddressList())
        addresses.AppendElement("IPAddress")->SetText(address);
    root.AppendElement("MAC_Address")->SetText(device.GetMACAddress());
    root.AppendElement("Device_ID")->SetText(device.GetDeviceIdProperty().ToString());
    root.AppendElement("Device_Name")->SetText(device.GetDeviceHandle().GetPrinterName());
}

// The location travels as a part, because its character set is the device's own.
void AppendExtendedInfo(CZRXmlElement& root, const CZRDeviceHandle& handle, CZRMIMEUtility& parts)
{
    root.AppendElement("Duplex")->SetText(PrintsDuplex(handle) ? "Enable" : "Disable");
    CZRXmlElement& element = *root.AppendElement("Location");
    const CZRVariant location = handle.ReadProperty("MIB.sysLocation");
    if (location.GetType() == ZRVariantType::Binary && !location.GetBinary().empty()) {
        element.SetText(kLocationPart);
        parts.Add(kLocationPart, location.GetBinary());
    }
}

} // namespace

std::string WriteCapability(const CZRDeviceInfo& device, bool extendInfo)
{
    CZRXmlDocument document;
    CZRInputStream::LayOut(document);
    CZRXmlElement& root = *document.AppendChild(document.CreateElement("Capability"));
    CZRMIMEUtility parts;
    AppendIdentity(root, device);
    if (extendInfo)
        AppendExtendedInfo(root, device.GetDeviceHandle(), parts);

    const CZRString xml = document.SaveText();
    return parts.GetCount() > 0 ? CZRMIMEUtility::JoinData(xml, parts.Encode()) : std::string(xml.View());
}

} // namespace zrcm
