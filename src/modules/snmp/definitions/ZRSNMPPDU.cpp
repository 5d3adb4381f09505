#include "modules/snmp/definitions/ZRSNMPPDU.h"

#include "foundation/error/ZROperation.h"
#include "foundation/text/ZRDecimal.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/definitions/ZRSNMPDefinitions.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {
namespace {

using Type = ZRSNMP_REQUEST_PDU_TYPE;

constexpr int32_t kStartAction = 1;

struct TypeWord
{
    std::string_view word;
    Type type;
    bool jobMib = false;
};

constexpr TypeWord kTypeWords[] = {
    {"GetRequest", Type::Get},
    {"GetNextRequest", Type::GetNext},
    {"SetRequest", Type::Set},
    {"JOBMIB", Type::GetNext, true},
};

const TypeWord& ReadType(const CZRXmlElement& element)
{
    const CZRString& written = element.GetAttribute("type");
    for (const TypeWord& row : kTypeWords) {
        if (ZREqualsNoCase(written, row.word))
            return row;
    }
    ZRRaiseSNMPDefinitionError(kSnmpModule, element, "type");
}

// An absent bound is none; a written one must be a count of rows.
uint32_t ReadMaxRows(const CZRXmlElement& element)
{
    const std::string_view written = element.GetAttribute("max").View();
    if (written.empty())
        return 0;
    const std::optional<uint32_t> rows = ZRReadDecimal<uint32_t>(written);
    if (!rows || *rows == 0)
        ZRRaiseSNMPDefinitionError(kSnmpModule, element, "max");
    return *rows;
}

} // namespace

void CZRSNMPPDU::Analyzes(const CZRXmlElement& element)
{
    m_community = ZRRequireSNMPAttribute(kSnmpModule, element, "community");
    const TypeWord& word = ReadType(element);
    m_type = word.type;
    m_jobMib = word.jobMib;
    m_maxRows = ReadMaxRows(element);
    m_name = element.GetAttribute("name");
    m_premise = element.GetAttribute("premise");
    m_condition = element.GetAttribute("condition");
    for (const CZRXmlElement& reference : element.ChildElements("OID"))
        m_oidNames.push_back(ZRRequireSNMPAttribute(kSnmpModule, reference, "name"));
}

CZRSNMPPDU CZRSNMPPDU::CreateOperationPDU(const CZRSNMPOperation& operation, Type type, int32_t row)
{
    CZRSNMPPDU step;
    step.m_community = operation.GetCommunity();
    step.m_type = type;
    step.m_operationType = operation.GetOperationType();
    switch (type) {
    case Type::GetNext:
        step.m_name = "OperationWalk";
        step.m_oidNames = {operation.GetTypeOID()};
        break;
    case Type::Get:
        step.m_name = "OperationGet";
        step.m_oidNames = {operation.GetStatusOID().IsEmpty() ? operation.GetSettingOID()
                                                              : operation.GetStatusOID()};
        step.m_operationIndex = row;
        break;
    case Type::Set:
        step.m_name = "OperationSet";
        step.m_oidNames = {operation.GetSettingOID()};
        step.m_operationIndex = row;
        step.m_operationValue = kStartAction;
        break;
    }
    return step;
}

ZRSNMP_OID_LIST CZRSNMPPDU::MakeOIDList(const CZRSNMPDefinitions& definitions, CZRTarget* pTarget) const
{
    ZRSNMP_OID_LIST list;
    list.reserve(m_oidNames.size());
    for (const CZRString& name : m_oidNames) {
        const CZRSNMPOID* pOID = definitions.FindOID(name);
        if (!pOID)
            continue;
        const bool fromProperty = pOID->GetOID().IsEmpty();
        const std::string oid(fromProperty ? ZRReadProperty(pTarget, pOID->GetOIDPath()).ToString()
                                           : pOID->GetFullOID());
        if (oid.empty())
            continue;
        // What a property gives, also to the parent of a definition, was not there to judge when the
        // definitions loaded.
        if (!CZRSNMPOID::IsValidOID(oid))
            ZRRaise<EZRDefineFormatException>(kSnmpModule, pOID->GetName(), fromProperty ? "oidPath" : "oid");
        list.push_back({.requestOID = oid, .baseOID = oid, .pOID = pOID});
    }
    return list;
}

} // namespace zrcm
