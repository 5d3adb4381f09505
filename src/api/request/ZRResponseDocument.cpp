#include "api/request/ZRResponseDocument.h"

#include "foundation/error/ZROperation.h"
#include "framework/ZRCMApi.h"

namespace zrcm {
namespace {

constexpr std::string_view kDataPath = "DataInfo/Data";

const CZRXmlElement* FindNamedChild(const CZRXmlElement* pParent, std::string_view name)
{
    if (!pParent)
        return nullptr;
    for (const CZRXmlElement& child : pParent->ChildElements()) {
        if (child.GetAttribute("name") == name)
            return &child;
    }
    return nullptr;
}

const CZRXmlElement& GetTemplateElement(const ZRRequestContext& context, std::string_view entry)
{
    const std::string_view section =
        context.type == ZRRequestType::SetData ? "SETDATARESOPONSE" : "GETDATARESOPONSE";
    const CZRXmlDocument* pSource = context.api.GetDefineNode("DIRECTSRC");
    const CZRXmlElement* pRoot = pSource ? pSource->GetDocumentElement() : nullptr;
    const CZRXmlElement* pEntry = FindNamedChild(FindNamedChild(pRoot, section), entry);
    const CZRXmlElement* pTemplate = pEntry ? pEntry->ChildElements().First() : nullptr;
    if (!pTemplate)
        ZRRaise<EZRNotExistException>(kFrameworkModule, entry);
    return *pTemplate;
}

bool IsBlankText(const IZRXmlNode& node)
{
    return node.GetNodeType() == ZRXmlNodeType::Text &&
           node.GetNodeValue().View().find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Otherwise the way in which a template's source happens to be indented would show in the responses.
void RemoveIndentation(CZRXmlElement& element)
{
    element.GetChildNodes()->RemoveIf(IsBlankText);
    for (CZRXmlElement& child : element.ChildElements())
        RemoveIndentation(child);
}

} // namespace

CZRResponseDocument::CZRResponseDocument(const ZRRequestContext& context, bool mime)
    : m_groupTemplate(m_document.CreateElement("Group"))
{
    m_document.SetFormatOutput(true);
    m_document.SetTrimText(false);

    const CZRThreadLock lock(context.api.GetDocumentsLock());
    const CZRXmlElement& skeleton = GetTemplateElement(context, "TEMPLATE");
    CZRXmlElement& root = *m_document.AppendChild(m_document.CreateElement(skeleton.GetTagName()));
    root.CopyChildren(skeleton, true);
    RemoveIndentation(root);
    m_data = root.GetElementByPath(kDataPath);
    if (!m_data)
        ZRRaise<EZRNotExistException>(kFrameworkModule, kDataPath);
    RemoveIndentation(
        m_groupTemplate->CopyFrom(GetTemplateElement(context, mime ? "DATA_MIME" : "DATA_NORMAL")));
}

CZRXmlElement& CZRResponseDocument::AppendGroup()
{
    return m_data->AppendElement("Group")->CopyFrom(*m_groupTemplate);
}

void CZRResponseDocument::SetElementText(std::string_view name, std::string_view text)
{
    if (CZRXmlElement* pElement = m_document.GetDocumentElement()->GetFirstChildElement(name))
        pElement->SetText(text);
}

CZRVariant ValueToText(const CZRVariant* pValue)
{
    switch (pValue ? pValue->GetType() : ZRVariantType::Empty) {
    case ZRVariantType::Empty: return CZRVariant("-1");
    case ZRVariantType::Bool: return CZRVariant(pValue->GetBool() ? "TRUE" : "FALSE");
    case ZRVariantType::XmlDocument:
    case ZRVariantType::Pointer:
    case ZRVariantType::Object: return {};
    default: return *pValue;
    }
}

} // namespace zrcm
