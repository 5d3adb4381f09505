#include "api/request/ZRInputStream.h"

#include "api/request/named/ZRServiceTable.h"
#include "foundation/bytes/ZRByteOrder.h"
#include "foundation/error/ZROperation.h"
#include "framework/ZRCMApi.h"
#include "framework/model/ZRProperty.h"
#include "modules/webservice/mime/ZRMIMEUtility.h"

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

// Copies the template into the empty document as its root element, without the template's own attributes.
CZRXmlElement& CreateTemplateDocument(CZRXmlDocument& document, const CZRXmlElement& skeleton)
{
    CZRXmlElement& root = *document.AppendChild(document.CreateElement(skeleton.GetTagName()));
    root.CopyChildren(skeleton, true);
    RemoveIndentation(root);
    return root;
}

CZRXmlElement* AppendWithId(CZRXmlElement& parent, std::string_view tag, std::string_view id)
{
    CZRXmlElement* pElement = parent.AppendElement(tag);
    pElement->SetAttribute("id", id);
    return pElement;
}

} // namespace

CZRInputStream::CZRInputStream(const ZRRequestContext& context, bool mime)
    : m_groupTemplate(m_document.CreateElement("Group")),
      m_mime(mime)
{
    LayOut(m_document);
    BuildResponse(context);
}

void CZRInputStream::LayOut(CZRXmlDocument& document)
{
    document.SetFormatOutput(true);
    document.SetTrimText(false);
}

void CZRInputStream::BuildResponse(const ZRRequestContext& context)
{
    const CZRThreadLock lock(context.api.GetDocumentsLock());
    const CZRXmlElement& root = CreateTemplateDocument(m_document, GetTemplateElement(context, "TEMPLATE"));
    m_data = root.GetElementByPath(kDataPath);
    if (!m_data)
        ZRRaise<EZRNotExistException>(kFrameworkModule, kDataPath);
    RemoveIndentation(
        m_groupTemplate->CopyFrom(GetTemplateElement(context, m_mime ? "DATA_MIME" : "DATA_NORMAL")));
}

CZRXmlElement& CZRInputStream::AppendGroup()
{
    return m_data->AppendElement("Group")->CopyFrom(*m_groupTemplate);
}

void CZRInputStream::BuildGetDataResult(CZRXmlElement& top, const ZRService& service,
                                        const CZRRequestDataList& items, CZRProperty& root) const
{
    using Kind = CZRRequestData::Kind;
    CZRXmlElement* pGroup = &top;
    CZRXmlElement* pList = &top; // The group again while no list is open.
    CZRXmlElement* pInnermost = &top;
    int32_t repetition = 0;

    for (const auto& [kind, name] : items) {
        switch (kind) {
        case Kind::Group: pGroup = AppendWithId(top, "Group", name); [[fallthrough]];
        case Kind::ExitList:
            pInnermost = pList = pGroup;
            repetition = 0;
            break;
        case Kind::List:
            pInnermost = pList = AppendWithId(*pGroup, "List", name);
            repetition = 0;
            break;
        case Kind::Sub:
            pInnermost = AppendWithId(*pList, "Group", name);
            pInnermost->SetAttribute("index", std::to_string(++repetition));
            break;
        case Kind::Field: {
            const CZRProperty* pValue =
                root.GetProperty(service.GetPropertyPath(name, repetition, root), true);
            AppendWithId(*pInnermost, "d", name)->SetText(ValueToText(pValue).ToString());
            break;
        }
        }
    }
}

std::string CZRInputStream::BuildResult(const ZRDirectResults& results)
{
    SetElementText("Result", results.result);
    SetElementText("ResultEx", results.resultEx);
    CZRMIMEUtility parts;
    for (const auto& [id, value, tag, length] : results.answers) {
        CZRXmlElement& group = AppendGroup();
        SetDirectContentsAttributes(group, tag, length);
        if (!m_mime) {
            group.SetAttribute("id", id);
            group.SetText(value.ToString());
            continue;
        }
        group.RemoveAttribute("id");
        group.SetAttribute("mimeid", AddMimePart(parts, id.Bytes()));
        if (value.GetDataSize() != 0) {
            const ZRSnmpType type = tag.value_or(ZRSnmpType::OctetString);
            group.SetText(AddMimePart(parts, ToNetworkOrderValue(value, type, length.value_or(0))));
        }
    }
    return m_mime ? CZRMIMEUtility::JoinData(Save(), parts.Encode()) : Save();
}

void CZRInputStream::SetElementText(std::string_view name, std::string_view text)
{
    if (CZRXmlElement* pElement = m_document.GetDocumentElement()->GetFirstChildElement(name))
        pElement->SetText(text);
}

void CZRInputStream::SetDirectContentsAttributes(CZRXmlElement& group, std::optional<ZRSnmpType> tag,
                                                 std::optional<uint32_t> length)
{
    CZRString hex;
    if (tag) {
        hex.SetHexByte(static_cast<uint8_t>(*tag), false);
        group.SetAttribute("tag", hex);
    }
    if (length) {
        hex.SetHexUInt32(*length, ZRByteOrder::Big, false);
        group.SetAttribute("length", hex);
    }
}

std::string CZRInputStream::AddMimePart(CZRMIMEUtility& parts, ZRBytesView bytes)
{
    std::string id = "ID-" + std::to_string(parts.GetCount() + 1);
    parts.Add(id, bytes);
    return id;
}

CZRVariant CZRInputStream::ValueToText(const CZRVariant* pValue)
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
