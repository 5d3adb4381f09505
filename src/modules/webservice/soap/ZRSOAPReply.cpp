#include "modules/webservice/soap/ZRSOAPReply.h"

#include "foundation/text/ZRIconvWrapper.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRStreamCollection.h"
#include "modules/webservice/mime/ZRMIMEText.h"
#include "modules/webservice/soap/ZRSOAPRPC.h"
#include "modules/webservice/soap/ZRSOAPXml.h"

#include <array>

namespace zrcm {
namespace {

void expandReplyValue(const CZRTargetLock& target, const IZRXmlNode& pattern, const CZRString& value)
{
    if (CZRProperty* pProperty = target.GetProperty(CZRMIMEText::Trim(pattern.GetNodeValue()), true))
        pProperty->SetString(value);
}

void expandReplyAttributes(const CZRTargetLock& target, const CZRXmlElement& pattern,
                           const CZRXmlElement& reply)
{
    for (const IZRXmlNode& attribute : *reply.GetAttributes()) {
        const IZRXmlNode* pPattern = pattern.GetAttributeNode(attribute.GetNodeName());
        if (pPattern && !ZREqualsNoCase(attribute.GetNodeName(), kPropertyPathAttribute))
            expandReplyValue(target, *pPattern, attribute.GetNodeValue());
    }
}

void expandReplyDocument(const CZRTargetLock& target, const CZRXmlElement& pattern,
                         const CZRXmlElement& reply)
{
    CZRProperty* pProperty = target.GetProperty(pattern.GetAttribute(kPropertyPathAttribute), true);
    if (!pProperty)
        return;
    CZRXmlDocument document;
    IZRXmlNode& root = *document.AppendChild(document.ImportNode(&reply));
    if (const CZRString& tagName = pattern.GetAttribute("zrcm:tagName"); !tagName.IsEmpty())
        root.SetNodeName(tagName);
    pProperty->SetXmlDocument(document);
}

const CZRXmlElement* FindPattern(const CZRXmlElement& parent, const CZRXmlElement& reply)
{
    for (const CZRXmlElement& pattern : parent.ChildElements()) {
        if (ZREqualsNoCase(pattern.GetTagName(), reply.GetTagName()))
            return &pattern;
    }
    return nullptr;
}

// Repeated elements all meet the same pattern, so the last one's values stay.
void expandReplyNode(const CZRTargetLock& target, const CZRXmlElement& pattern, const CZRXmlElement& reply)
{
    if (ZREqualsNoCase(pattern.GetTagName(), reply.GetTagName())) {
        expandReplyDocument(target, pattern, reply);
        expandReplyAttributes(target, pattern, reply);
    }
    if (const IZRXmlNode* pText = pattern.GetFirstTextChild(); pText && reply.GetFirstTextChild())
        expandReplyValue(target, *pText, CZRSOAPXml::getElementText(&reply));
    for (const CZRXmlElement& child : reply.ChildElements()) {
        if (const CZRXmlElement* pPattern = FindPattern(pattern, child))
            expandReplyNode(target, *pPattern, child);
    }
}

// The properties for the peer's reply code and for its reference to the data; null where there is none.
std::array<CZRProperty*, 2> GetTransferProperties(const ZRSOAPRPC& rpc, const CZRTargetLock& target)
{
    const auto find = [&](std::string_view name) {
        const CZRXmlElement* pPattern = CZRSOAPXml::findChildElement(rpc.pReplyTemplate, name);
        return pPattern ? target.GetProperty(pPattern->GetText()) : nullptr;
    };
    return {find("Reply"), find("Data")};
}

// The peer chooses the path, so nothing of it may lead to another folder or drive. Empty when no name is
// left.
std::string_view GetFileName(std::string_view path)
{
    if (const size_t separator = path.find_last_of("/\\:"); separator != path.npos)
        path.remove_prefix(separator + 1);
    return path == "." || path == ".." ? std::string_view() : path;
}

} // namespace

CZRSOAPReply::CZRSOAPReply(std::string_view response)
{
    if (m_package.Deserialize(response))
        m_package.GetXOPInfoset(m_document);
    else
        m_document.LoadText(response);
}

CZRString CZRSOAPReply::GetResultCode() const
{
    const CZRXmlElement* pBody = CZRSOAPXml::findChildElement(&m_document, "env:Body");
    if (const CZRXmlElement* pFault = CZRSOAPXml::findChildElement(pBody, "env:Fault"))
        return CZRSOAPXml::getElementText(CZRSOAPXml::FindNested(pFault, {"env:Code", "env:Value"}));

    const CZRString resultName =
        CZRSOAPXml::getElementText(CZRSOAPXml::findChildElement(pBody, "rpc:result"));
    return CZRSOAPXml::getElementText(CZRSOAPXml::FindNested(pBody, {resultName, "zrws:Code"}));
}

bool CZRSOAPReply::checkAndExpandReplyData(const ZRSOAPRPC& rpc, CZRTarget& target,
                                           CZRStreamCollection* pFiles, IZRStream& data) const
{
    if (GetResultCode() != "0")
        return false;
    if (!rpc.pReplyTemplate)
        return true;

    // Held throughout, because another call on this target writes the same properties.
    const CZRTargetLock lock(target);
    expandReplyNode(lock, *rpc.pReplyTemplate, *m_document.GetDocumentElement());
    if (rpc.command == ZRSOAPCommand::GetFile && pFiles)
        extractFiles(*pFiles);
    return rpc.command != ZRSOAPCommand::TransferWithData || extractTransferData(rpc, lock, data);
}

void CZRSOAPReply::ForgetTransfer(const ZRSOAPRPC& rpc, CZRTarget& target)
{
    const CZRTargetLock lock(target);
    for (CZRProperty* pProperty : GetTransferProperties(rpc, lock)) {
        if (pProperty)
            pProperty->SetEmpty();
    }
}

void CZRSOAPReply::extractFiles(CZRStreamCollection& files) const
{
    const CZRXmlElement* pList =
        CZRSOAPXml::FindNested(m_document.GetDocumentElement(),
                               {"zrws:GetFileResponse", "zrws:Result", "zrws:Return", "FileInfo", "File"});
    if (!pList)
        return;
    for (const CZRXmlElement& file : pList->ChildElements()) {
        const CZRXmlElement* pInclude = CZRSOAPXml::findChildElement(&file, "xop:Include");
        const CZRString name = GetFileName(file.GetAttribute("name"));
        if (!pInclude || name.IsEmpty())
            continue;
        const CZRString number = pInclude->GetAttribute("href").Mid(kContentIDScheme.size());
        if (const CExtractedContent* pContent = m_package.FindExtractedContent(CZRString("<") + number + ">"))
            pContent->WriteTo(files.Create(name.ConvertTo(CZRIconvWrapper::GetCurrentCodePageId())));
    }
}

// The peer names the content in the text of an element, as "href=" and the content id.
bool CZRSOAPReply::extractTransferData(const ZRSOAPRPC& rpc, const CZRTargetLock& target,
                                       IZRStream& data) const
{
    const auto [pCode, pReference] = GetTransferProperties(rpc, target);
    if (!pCode || pCode->IsEmpty() || !pReference || pReference->IsEmpty())
        return false;
    const std::string_view reference = pReference->GetString();
    if (reference.find("href=") == reference.npos)
        return false;

    const CExtractedContent* pContent =
        m_package.FindExtractedContent(reference.substr(reference.find('=') + 1));
    if (pContent)
        pContent->WriteTo(data);
    return pContent != nullptr;
}

} // namespace zrcm
