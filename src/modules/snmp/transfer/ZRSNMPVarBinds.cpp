#include "modules/snmp/transfer/ZRSNMPVarBinds.h"

#include "foundation/net/ZRSocketAddress.h"
#include "foundation/text/ZRDecimal.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/snmp/ZRSNMPErrors.h"

namespace zrcm {
namespace {

using snmp::CTarnMibObj;

constexpr size_t kIpAddressSize = 4;

struct Assignment
{
    std::string oid;
    CZRVariant value;
};

// The names of the properties between the table and a column's value are the arcs of the row's index.
void CollectTableRows(const CZRProperty& parent, std::string_view column, const std::string& oid,
                      std::vector<Assignment>& rows)
{
    for (const CZRProperty* pChild : parent) {
        if (pChild->GetName() == column) {
            if (pChild->IsModify())
                rows.push_back({oid, *pChild});
        } else if (!pChild->IsEmpty()) {
            CollectTableRows(*pChild, column, oid + '.' + pChild->GetName().GetBuffer(), rows);
        }
    }
}

// The values are copies, because converting one may mean resolving a host name, which must not hold the lock.
std::vector<Assignment> CollectModifiedValues(CZRTarget& target, const ZRSNMP_OID_ENTRY& entry)
{
    const CZRSNMPOID& definition = *entry.pOID;
    std::vector<Assignment> assignments;
    const CZRTargetLock lock(target);
    if (definition.IsTable()) {
        if (const CZRProperty* pTable = lock.GetProperty(definition.GetParentPropertyPath()))
            CollectTableRows(*pTable, definition.GetPropertyPath(), entry.requestOID, assignments);
    } else if (const CZRProperty* pProperty = lock.GetProperty(definition.GetPropertyPath());
               pProperty && pProperty->IsModify()) {
        assignments.push_back({entry.requestOID, *pProperty});
    }
    return assignments;
}

bool IsText(const CZRVariant& value)
{
    return value.GetType() == ZRVariantType::String;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return ZRReadDecimal<Number>(text);
}

template <class Number>
bool SetNumber(CTarnMibObj& varBind, snmp::Result (CTarnMibObj::*set)(uint32_t, Number), uint32_t type,
               const CZRVariant& value, Number (CZRVariant::*convert)(Number) const)
{
    std::optional<Number> number;
    if (IsText(value))
        number = ParseNumber<Number>(value.GetString());
    // Only a value that cannot be converted depends on the fallback.
    else if ((value.*convert)(0) == (value.*convert)(1))
        number = (value.*convert)(0);
    return number && (varBind.*set)(type, *number) == snmp::kOk;
}

bool SetUnsigned(CTarnMibObj& varBind, uint32_t type, const CZRVariant& value)
{
    return SetNumber(varBind, &CTarnMibObj::SetUnsignedValue, type, value, &CZRVariant::ToUInt);
}

// `ToBinary` would take a text such as "12:30" for a time.
bool SetOctets(CTarnMibObj& varBind, const CZRVariant& value)
{
    const CZRByteArray bytes = IsText(value) ? CZRByteArray(value.GetString().Bytes()) : value.ToBinary();
    return varBind.SetOctetValue(snmp::kTypeOctetString, bytes.Bytes()) == snmp::kOk;
}

bool SetOid(CTarnMibObj& varBind, std::string_view text)
{
    const snmp::CTarnOid oid{std::string(text)};
    std::vector<uint32_t> arcs(oid.GetArcCount());
    return !oid.IsEmpty() && oid.ToArcs(arcs) == snmp::kOk &&
           varBind.SetOidValue(snmp::kTypeOid, oid) == snmp::kOk;
}

bool HoldsAddress(const CZRVariant& value)
{
    switch (value.GetType()) {
    case ZRVariantType::SocketAddress: return true;
    case ZRVariantType::String: return !value.GetString().IsEmpty();
    case ZRVariantType::Binary: return value.GetBinary().size() == kIpAddressSize;
    default: return false;
    }
}

bool SetIpAddress(CTarnMibObj& varBind, const CZRVariant& value)
{
    if (!HoldsAddress(value))
        return false;
    const CZRSocketAddress address = value.ToSocketAddress();
    const ZRBytesView bytes = address.GetAddressBytes();
    return bytes.size() == kIpAddressSize && varBind.SetOctetValue(snmp::kTypeIpAddress, bytes) == snmp::kOk;
}

} // namespace

bool CZRSNMPVarBinds::BuildVarBindList(const CZRSNMPPDU& pdu, const ZRSNMP_OID_LIST& list)
{
    const bool isSet = pdu.GetType() == ZRSNMP_REQUEST_PDU_TYPE::Set;
    const int32_t row = pdu.GetType() == ZRSNMP_REQUEST_PDU_TYPE::GetNext ? 0 : pdu.GetOperationIndex();
    m_record.RemoveAllMibObj();
    for (const ZRSNMP_OID_ENTRY& entry : list) {
        if (entry.ended || entry.answered)
            continue;
        if (isSet && row == 0) {
            AddModifiedValues(entry);
            continue;
        }
        snmp::CTarnOid name(row == 0 ? entry.requestOID : entry.requestOID + '.' + std::to_string(row));
        m_record.Append(
            CTarnMibObj(std::move(name), isSet ? snmp::Asn1(pdu.GetOperationValue()) : snmp::Asn1::Null()));
    }
    return m_record.GetMibObjCount() > 0;
}

void CZRSNMPVarBinds::AddModifiedValues(const ZRSNMP_OID_ENTRY& entry)
{
    const std::optional<ZRSNMPValueType> type = entry.pOID->GetType();
    for (const Assignment& assignment : CollectModifiedValues(m_target, entry)) {
        CTarnMibObj varBind{snmp::CTarnOid(assignment.oid)};
        if (!type || !ConvertValue(*type, assignment.value, varBind))
            ZRRaiseSNMPError(kSnmpModule, kSnmpBadValue);
        m_record.Append(std::move(varBind));
    }
}

bool CZRSNMPVarBinds::ConvertValue(ZRSNMPValueType type, const CZRVariant& value, CTarnMibObj& varBind) const
{
    using enum ZRSNMPValueType;
    switch (type) {
    case Integer:
        return SetNumber(varBind, &CTarnMibObj::SetIntegerValue, snmp::kTypeInteger, value,
                         &CZRVariant::ToLong);
    case OctetString: return SetOctets(varBind, value);
    case Oid:
        return SetOid(varBind,
                      IsText(value) ? value.GetString() : CZRSNMPOID::ToOIDString(value.ToBinary().Bytes()));
    case OidString: return SetOid(varBind, value.ToString());
    case IpAddress: return SetIpAddress(varBind, value);
    case Counter: return SetUnsigned(varBind, snmp::kTypeCounter32, value);
    case Gauge: return SetUnsigned(varBind, snmp::kTypeGauge32, value);
    case TimeTicks: return SetUnsigned(varBind, snmp::kTypeTimeTicks, value);
    case Counter64:
        // Version 1 has no such type, and sends NULL for the agent to refuse.
        return m_snmpVersion == snmp::kVersion1 ||
               SetNumber(varBind, &CTarnMibObj::SetCounter64Value, snmp::kTypeCounter64, value,
                         &CZRVariant::ToUInt64);
    }
    return false;
}

} // namespace zrcm
