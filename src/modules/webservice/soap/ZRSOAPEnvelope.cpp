#include "modules/webservice/soap/ZRSOAPEnvelope.h"

#include "foundation/crypto/ZRBase64.h"
#include "foundation/error/ZROperation.h"
#include "foundation/system/ZRRandom.h"
#include "framework/module/ZRStreamCollection.h"
#include "modules/webservice/soap/ZRMDSOAP.h"
#include "modules/webservice/soap/ZRSOAPRPC.h"
#include "modules/webservice/soap/ZRSOAPSettings.h"
#include "modules/webservice/soap/ZRSOAPTemplate.h"
#include "modules/webservice/soap/ZRSOAPXml.h"

namespace zrcm {
namespace {

constexpr std::pair<std::string_view, std::string_view> kStandardNamespaces[] = {
    {"xmlns:env", "http://www.w3.org/2003/05/soap-envelope"},
    {"xmlns:enc", "http://www.w3.org/2003/05/soap-encoding"},
    {"xmlns:rpc", "http://www.w3.org/2003/05/soap-rpc"},
    {"xmlns:xs", "http://www.w3.org/2001/XMLSchema"},
    {"xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance"},
    {"xmlns:xop", "http://www.w3.org/2004/08/xop/include"},
    {"xmlns:wsa", "http://www.w3.org/2005/08/addressing"},
};

// Only ever text in the header; the socket decides where a request goes.
constexpr std::string_view kPlaceholderAddress = "192.168.192.168";

// Returns the reference.
CZRString AppendInclude(CZRXmlElement& element, std::string_view number)
{
    CZRString reference = CZRString(kContentIDScheme) + number;
    element.AppendElement("xop:Include")->SetAttribute("href", reference);
    return reference;
}

} // namespace

void CZRSOAPEnvelope::makeCommandEnvelope(CZRTarget& target)
{
    CZRXmlElement& envelope = makeEnvelope(target);
    if (m_rpc.command == ZRSOAPCommand::SetFile) {
        addFileInfo(envelope);
    } else if (m_rpc.command == ZRSOAPCommand::GetData) {
        addTemplateHeader(CZRSOAPXml::findChildElement(&envelope, "zrws:GetData"));
    } else if (m_rpc.command == ZRSOAPCommand::GetFile) {
        CZRXmlElement* pOperation = CZRSOAPXml::findChildElement(&envelope, "zrws:GetFile");
        addTemplateHeader(pOperation);
        if (pOperation && !m_settings.accceptLanguage.IsEmpty())
            pOperation->AppendElement("zrws:AcceptLanguage")->SetText(m_settings.accceptLanguage);
    }
}

void CZRSOAPEnvelope::makeTransferEnvelope(CZRTarget& target, ZRBytesView data)
{
    if (m_rpc.command != ZRSOAPCommand::TransferWithData)
        ZRRaise<EZRInvalidParamException>(kSOAPModule);
    const CZRXmlElement& envelope = makeEnvelope(target);
    const auto fill = [&](std::string_view name, std::string_view text) {
        CZRSOAPXml::AppendText(CZRSOAPXml::findChildElement(&envelope, name), text);
    };

    const bool hasBoth = !m_settings.targetInfoProtocol.IsEmpty() && !m_settings.shareName.IsEmpty();
    fill("Target", m_settings.targetInfoProtocol + (hasBoth ? ":" : "") + m_settings.shareName);
    fill("Port", std::to_string(m_settings.port != 0 ? m_settings.port : m_settings.portInfo));
    fill("Request", m_settings.commandInfo);

    CZRXmlElement* pData = CZRSOAPXml::findChildElement(&envelope, "Data");
    if (!pData)
        ZRRaise<EZRNullObjectException>(kSOAPModule);
    addData(*pData, data);
}

std::string CZRSOAPEnvelope::Serialize()
{
    if (!m_package)
        return std::string(m_document.SaveText());
    m_package->SetXOPInfoset(m_document);
    return m_package->Serialize();
}

CZRXmlElement& CZRSOAPEnvelope::makeEnvelope(CZRTarget& target)
{
    m_document.SetFormatOutput(false);
    CZRXmlElement& envelope = *m_document.AppendChild(m_document.CreateElement("env:Envelope"));
    addNamespaces(envelope);
    addAddressingHeader(*envelope.AppendElement("env:Header"));

    CZRSOAPTemplate filler(target);
    for (const CZRXmlElement& send : m_rpc.definition.ChildElements("Send")) {
        for (const CZRXmlElement& content : send.ChildElements()) {
            std::unique_ptr<IZRXmlNode> copy = m_document.ImportNode(&content);
            if (filler.replacePropertyPath(*copy))
                envelope.AppendChild(std::move(copy));
        }
    }
    return envelope;
}

void CZRSOAPEnvelope::addNamespaces(CZRXmlElement& envelope) const
{
    envelope.SetAttribute("xmlns:zrws", m_settings.deviceControlNamespace);
    for (const auto& [attribute, uri] : kStandardNamespaces)
        envelope.SetAttribute(attribute, uri);
}

void CZRSOAPEnvelope::addAddressingHeader(CZRXmlElement& header) const
{
    const std::string_view host =
        m_settings.toAddress.IsEmpty() ? kPlaceholderAddress : m_settings.toAddress.View();
    header.AppendElement("wsa:To")->SetText(CZRString("http://") + host + "/KalvoNet/DeviceControl/" +
                                            m_settings.toMACAddress);
    header.AppendElement("wsa:Action")->SetText(m_settings.deviceControlNamespace + "/" + m_rpc.action);
    header.AppendElement("wsa:MessageID")->SetText(std::to_string(CZRRandom::GetRandom()));
}

void CZRSOAPEnvelope::addTemplateHeader(CZRXmlElement* pOperation) const
{
    if (!pOperation || m_settings.templateName.IsEmpty())
        return;
    CZRXmlElement& file =
        *pOperation->AppendElement("zrws:Template")->AppendElement("zrws:ServerRef")->AppendElement("File");
    file.SetAttribute("name", m_settings.templateName);
    file.SetAttribute("type", "DataTemplate");
    if (!m_settings.accceptLanguage.IsEmpty())
        file.SetAttribute("acceptLanguage", m_settings.accceptLanguage);
}

// Peers expect the list beside the body, the files raw, and their numbers in steps of two.
void CZRSOAPEnvelope::addFileInfo(CZRXmlElement& envelope)
{
    if (!m_settings.pStreams)
        return;
    CZRXOP& package = m_package.emplace();
    if (m_settings.pStreams->GetCount() == 0)
        return;

    CZRXmlElement& list = *envelope.AppendElement("FileInfo");
    uint32_t counter = 1;
    for (CZRMemoryStream& stream : *m_settings.pStreams) {
        if (!CZRSOAPXml::IsName(stream.GetPath()))
            ZRRaise<EZRInvalidParamException>(kSOAPModule);
        CZRXmlElement& file = *list.AppendElement("File")->AppendElement(stream.GetPath());
        file.SetAttribute("name", stream.GetName());

        const std::string number = MakeContentID(counter);
        ++counter;
        AppendInclude(file, number);
        package.AddExtractedContent("<" + number + ">").SetData(stream.GetBytes());
    }
}

void CZRSOAPEnvelope::addData(CZRXmlElement& element, ZRBytesView data)
{
    if (!m_settings.mime) {
        if (!CZRSOAPXml::IsText(ZRAsText(data)))
            ZRRaise<EZRInvalidParamException>(kSOAPModule);
        CZRSOAPXml::AppendText(&element, ZRAsText(data));
    } else if (!data.empty()) {
        // Unlike a file, this content is filed under the reference itself.
        uint32_t counter = 1;
        const CZRString reference = AppendInclude(element, MakeContentID(counter));
        CExtractedContent& content = m_package.emplace().AddExtractedContent(reference);
        content.SetData(ZRAsBytes(CZRBase64::Encode(data)));
        content.SetContentType(kPlainContentType);
        content.SetTransferEncoding("base64");
    }
}

} // namespace zrcm
