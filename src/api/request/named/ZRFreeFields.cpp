#include "api/request/named/ZRFreeFields.h"

#include "api/request/ZRRequestContext.h"
#include "framework/ZRCMApi.h"
#include "modules/snmp/ZRSNMPSettings.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>

namespace zrcm {
namespace {

// One protocol's definitions of fields, and the packet list that is being filled from them. There are no
// definitions when the document is missing or the protocol is not in use.
struct FieldSource
{
    std::vector<CZRXmlElement*> definitions;
    CZRXmlElement* pPacketList = nullptr;
};

CZRXmlElement& EmptyPacketList(CZRXmlElement& root, std::string_view name)
{
    CZRXmlElement* pList = root.GetChildByNameAndAttribute("PacketList", "name", name);
    if (!pList) {
        pList = root.AppendElement("PacketList");
        pList->SetAttribute("name", name);
    }
    pList->GetChildNodes()->Clear();
    return *pList;
}

FieldSource OpenSource(const CZRXmlDocument* pDocument, std::string_view tag, std::string_view packetList)
{
    CZRXmlElement* pRoot = pDocument ? pDocument->GetDocumentElement() : nullptr;
    if (!pRoot)
        return {};
    CZRXmlElement& list = EmptyPacketList(*pRoot, packetList);
    return {pRoot->GetElementsByTagName(tag), &list};
}

// A ZRPC field lies in a data format, and that in the element that names the function.
const CZRXmlElement* FormatOf(const CZRXmlElement& field)
{
    return field.GetParentNode()->GetParentNode()->AsElement();
}

// These two return the definition of the field, or null.
const CZRXmlElement* FindZRPCField(const FieldSource& source, std::string_view fieldId)
{
    const auto field = std::ranges::find_if(source.definitions, [&](const CZRXmlElement* pField) {
        return pField->GetAttribute("name") == fieldId;
    });
    return field != source.definitions.end() && FormatOf(**field) ? *field : nullptr;
}

// An OID element without a property path only refers to a definition.
const CZRXmlElement* FindSNMPOID(const FieldSource& source, std::string_view fieldId)
{
    const auto oid = std::ranges::find_if(source.definitions, [&](const CZRXmlElement* pOid) {
        return pOid->GetAttribute("name") == fieldId && !pOid->GetAttribute("propertyPath").IsEmpty();
    });
    return oid != source.definitions.end() ? *oid : nullptr;
}

// These two return the definition that was used, or null.
const CZRXmlElement* AddZRPCFunction(const FieldSource& source, std::string_view fieldId)
{
    const CZRXmlElement* pField = FindZRPCField(source, fieldId);
    if (!pField)
        return nullptr;

    const CZRXmlElement& format = *FormatOf(*pField);
    CZRXmlElement& function = *source.pPacketList->AppendElement("Function");
    function.SetAttribute("deviceType", format.GetAttribute("deviceType"));
    function.SetAttribute("function", format.GetAttribute("function"));
    function.SetAttribute("packetType", "Q");
    function.SetAttribute("onUnsupported", "false");
    return pField;
}

const CZRXmlElement* AddSNMPPDU(const FieldSource& source, std::string_view fieldId)
{
    const CZRXmlElement* pOid = FindSNMPOID(source, fieldId);
    if (!pOid)
        return nullptr;

    CZRXmlElement& pdu = *source.pPacketList->AppendElement("PDU");
    pdu.SetAttribute("community", kConfiguredCommunity);
    pdu.SetAttribute("type", "GetNextRequest");
    pdu.AppendElement("OID")->SetAttribute("name", fieldId);
    return pOid;
}

} // namespace

ZRServicePtr FindFunctionDefinition(CZRCMApi& api, const CZRXmlElement& group, int32_t id,
                                    ZRProtocols protocols)
{
    ZRService service{std::string(kFreeFieldsId), "GetDirectData" + std::to_string(id)};

    const CZRThreadLock lock(api.GetDocumentsLock());
    const FieldSource zrpc = OpenSource(protocols & kProtocolZRPC ? api.GetDefineNode("ZRPC") : nullptr,
                                        "Field", service.packetList);
    const FieldSource snmp = OpenSource(protocols & kProtocolSNMP ? api.GetDefineNode("SNMP") : nullptr,
                                        "OID", service.packetList);
    for (const CZRXmlElement& field : group.ChildElements("d")) {
        const std::string_view fieldId = field.GetAttribute("id");
        const CZRXmlElement* pDefinition = AddZRPCFunction(zrpc, fieldId);
        if (!pDefinition)
            pDefinition = AddSNMPPDU(snmp, fieldId);
        if (pDefinition) {
            const std::string_view path = pDefinition->GetAttribute("propertyPath");
            service.rows.push_back({std::string(fieldId), std::string(path)});
        }
    }
    return service.rows.empty() ? nullptr : std::make_shared<const ZRService>(std::move(service));
}

} // namespace zrcm
