#include "snmp/records/TarnMibObj.h"

namespace zrcm::snmp {
namespace {

bool IsUnsignedType(uint32_t type)
{
    return type == kTypeCounter32 || type == kTypeGauge32 || type == kTypeTimeTicks;
}

bool IsOctetType(uint32_t type)
{
    return type == kTypeOctetString || type == kTypeIpAddress || type == kTypeOpaque;
}

template <class Value>
Result Store(bool accepted, uint32_t type, Value value, Asn1& target)
{
    if (!accepted)
        return kBadParameter;
    target = Asn1(value, TagOfType(type), ClassOfType(type));
    return kOk;
}

} // namespace

Result CTarnMibObj::SetIntegerValue(uint32_t type, int32_t value)
{
    return AfterStore(Store(type == kTypeInteger, type, int64_t{value}, m_value));
}

Result CTarnMibObj::SetUnsignedValue(uint32_t type, uint32_t value)
{
    return AfterStore(Store(type == kTypeInteger || IsUnsignedType(type), type, value, m_value));
}

Result CTarnMibObj::SetOctetValue(uint32_t type, ZRBytesView value)
{
    return AfterStore(
        Store(value.empty() ? type == kTypeOctetString : IsOctetType(type), type, value, m_value));
}

Result CTarnMibObj::SetOidValue(uint32_t type, const CTarnOid& value)
{
    return AfterStore(Store(type == kTypeOid, type, std::string_view(value.GetString()), m_value));
}

Result CTarnMibObj::SetCounter64Value(uint32_t type, uint64_t value)
{
    return AfterStore(Store(type == kTypeCounter64, type, value, m_value));
}

uint32_t CTarnMibObj::GetLengthField() const
{
    if (m_receivedLengthField)
        return *m_receivedLengthField;
    const Binary octets = Asn1::EncodeLength(static_cast<int32_t>(GetValueLength()));
    uint32_t field = 0;
    for (const uint8_t octet : ZRBytesView(octets))
        field = field << 8 | octet;
    return field;
}

Result CTarnMibObj::AfterStore(Result result)
{
    if (result == kOk) {
        m_receivedLengthField.reset();
        m_unreadable = false;
    }
    return result;
}

Result CTarnMibObj::GetIntegerValue(int32_t& value) const
{
    if (GetType() != kTypeInteger)
        return kWrongType;
    value = m_value.ToInt32();
    return kOk;
}

Result CTarnMibObj::GetUnsignedValue(uint32_t& value) const
{
    if (!IsUnsignedType(GetType()))
        return kWrongType;
    value = m_value.ToUInt32();
    return kOk;
}

Result CTarnMibObj::GetOctetValue(CTarnOctetString& value) const
{
    return IsOctetType(GetType()) ? value.Assign(m_value.GetContents()) : kWrongType;
}

Result CTarnMibObj::GetOidValue(CTarnOid& value) const
{
    if (GetType() != kTypeOid)
        return kWrongType;
    value = CTarnOid(m_value.OidToText());
    return kOk;
}

Result CTarnMibObj::GetCounter64Value(uint64_t& value) const
{
    if (GetType() != kTypeCounter64)
        return kWrongType;
    value = m_value.ToUInt64();
    return kOk;
}

} // namespace zrcm::snmp
