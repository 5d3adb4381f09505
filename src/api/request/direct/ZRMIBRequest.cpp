#include "api/request/direct/ZRMIBRequest.h"

#include "foundation/text/ZRDecimal.h"
#include "framework/ZRCMApi.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/ZRSNMPSettings.h"
#include "modules/snmp/definitions/ZRSNMPOID.h"

#include <algorithm>

namespace zrcm {
namespace {

constexpr std::string_view kStatusOid = "1.3.6.1.4.1.32473.1.2.2.1.1.1.4";

constexpr size_t kKeysPerId = 65536;

// The SNMP module appends these to the path of a value; the last two only to the first value's.
constexpr ZR_CONST_STR kNextOid = "DirectNextOID";
constexpr ZR_CONST_STR kContentsTag = "DirectContentsTag";
constexpr ZR_CONST_STR kContentsLength = "DirectContentsLength";
constexpr ZR_CONST_STR kErrorStatus = "DirectErrorStatus";
constexpr ZR_CONST_STR kErrorIndex = "DirectErrorIndex";

constexpr size_t kIpAddressSize = 4;

bool IsText(const CZRVariant& value)
{
    return value.GetType() == ZRVariantType::String;
}

bool IsBytes(const CZRVariant& value)
{
    return value.GetType() == ZRVariantType::Binary;
}

// The module would send 0, or the nearest number that fits, and the device would take it.
bool HoldsNumberAsWritten(const CZRVariant& value, ZRSnmpType type)
{
    // A part's bytes stay bytes when they hold no number of the type.
    if (!IsText(value))
        return !IsBytes(value) && !value.IsEmpty();
    const std::string_view text = value.GetString();
    if (type == ZRSnmpType::Integer)
        return ZRReadDecimal<int32_t>(text).has_value();
    return type == ZRSnmpType::Counter64 ? ZRReadDecimal<uint64_t>(text).has_value()
                                         : ZRReadDecimal<uint32_t>(text).has_value();
}

// Four plain decimal numbers from 0 to 255, as an IpAddress is written. The module would also take a host
// name, shortened forms and other bases, and send some other address.
bool IsDottedQuad(std::string_view text)
{
    size_t count = 0;
    for (size_t start = 0; start <= text.size(); ++count) {
        const std::string_view piece = text.substr(start, text.find('.', start) - start);
        if (!ZRReadPlainDecimal<uint8_t>(piece))
            return false;
        start += piece.size() + 1;
    }
    return count == kIpAddressSize;
}

bool HoldsAddressAsWritten(const CZRVariant& value)
{
    return IsText(value) ? IsDottedQuad(value.GetString())
                         : IsBytes(value) && value.GetBinary().size() == kIpAddressSize;
}

// Whether the module sends the value to set exactly as the caller wrote it, in the type that its word names.
// As text, "oid" would go out as the OID that its characters' codes spell.
bool HoldsValueAsWritten(const ZRDirectRecord& record, uint32_t snmpVersion)
{
    const CZRVariant& value = record.value;
    if (record.type.empty() || record.type == "octetString")
        return true;
    if (record.type == "oidString")
        return IsText(value) && CZRSNMPOID::IsValidOID(value.GetString());
    if (record.type == "oid")
        return IsBytes(value) && CZRSNMPOID::ReadValidOID(value.GetBinary()).has_value();
    if (record.type == "ipAddress")
        return HoldsAddressAsWritten(value);
    const ZRSnmpType type = GetSnmpTypeCode(record.type);
    // Version 1 has no Counter64.
    if (type == ZRSnmpType::Counter64 && snmpVersion == snmp::kVersion1)
        return false;
    return IsNumberType(type) && HoldsNumberAsWritten(value, type);
}

uint32_t SnmpVersionOf(const CZRCMApi& api)
{
    const CZRString version = api.GetConst("snmpVersion", kSnmpModule);
    return version.IsEmpty() ? snmp::kVersion1 : static_cast<uint32_t>(version.ToLong(0));
}

// The module parses the text of a number, an address or an OID itself; as bytes it would take it for the
// value, or for a time.
void StoreValueToSet(CZRProperty& property, const ZRDirectRecord& record)
{
    const ZRSnmpType type = GetSnmpTypeCode(record.type);
    if (IsNumberType(type) || type == ZRSnmpType::IpAddress || record.type == "oidString")
        property.SetValue(record.value);
    else
        property.SetBinary(record.value.ToBinary());
}

} // namespace

bool CZRMIBRequest::Accepts(const ZRRequestContext& context, const ZRDirectRecords& records)
{
    const uint32_t snmpVersion = SnmpVersionOf(context.api);
    const auto isSound = [&](const ZRDirectRecord& record) {
        return (record.oid == kStatusCommand || CZRSNMPOID::IsValidOID(record.oid)) &&
               (context.type != ZRRequestType::SetData || HoldsValueAsWritten(record, snmpVersion));
    };
    return (context.route.GetProtocols() & kProtocolSNMP) && records.size() < kKeysPerId &&
           std::ranges::all_of(records, isSound);
}

ZRFunctionCall CZRMIBRequest::Prepare()
{
    std::string packetList = BuildDirectPacketList();
    const CZRTargetLock lock(GetContext().route.GetTarget());
    for (size_t index = 0; index < GetRecords().size(); ++index) {
        const std::string path = ValuePath(index);
        for (const ZR_CONST_STR suffix : {"", kNextOid, kContentsTag, kContentsLength}) {
            if (CZRProperty* pStale = lock.GetProperty(path + suffix))
                pStale->Clear();
        }
        if (GetContext().type == ZRRequestType::SetData)
            StoreValueToSet(*lock.GetProperty(path, true), GetRecords()[index]);
    }
    // An exchange in which the module writes no error of its own reports none.
    for (const ZR_CONST_STR suffix : {kErrorStatus, kErrorIndex}) {
        if (CZRProperty* pError = lock.GetProperty(ValuePath(0) + suffix))
            pError->SetInt(0);
    }
    return GetContext().route.Prepare(std::move(packetList));
}

auto CZRMIBRequest::ReadResults(CZRProperty& root) const -> ZRDirectResults
{
    ZRDirectResults results{
        CZRInputStream::ValueToText(root.GetProperty(ValuePath(0) + kErrorStatus)).ToString(),
        CZRInputStream::ValueToText(root.GetProperty(ValuePath(0) + kErrorIndex)).ToString()};
    for (size_t index = 0; index < GetRecords().size(); ++index) {
        const std::string path = ValuePath(index);
        ZRDirectAnswer answer{GetRecords()[index].oid, CZRInputStream::ValueToText(root.GetProperty(path))};

        const CZRProperty& nextOid = *root.GetProperty(path + kNextOid, true);
        if (answer.id != kStatusCommand && nextOid.GetDataSize() != 0)
            answer.id = nextOid.ToString();
        if (const CZRProperty& tag = *root.GetProperty(path + kContentsTag, true); !tag.IsEmpty())
            answer.tag = ZRSnmpType{tag.ToByte()};
        if (const CZRProperty& length = *root.GetProperty(path + kContentsLength, true); !length.IsEmpty())
            answer.length = length.ToULong();
        results.answers.push_back(std::move(answer));
    }
    return results;
}

std::string CZRMIBRequest::BuildDirectPacketList() const
{
    CZRXmlDocument document;
    CZRXmlElement& root = *document.AppendChild(document.CreateElement("SNMP"));
    CZRXmlElement& list = *root.AppendElement("PacketList");
    list.SetAttribute("name", "OIDDirect");
    CZRXmlElement& pdu = *list.AppendElement("PDU");
    pdu.SetAttribute("community", kConfiguredCommunity);
    pdu.SetAttribute("type", GetRecords().front().rtype);
    FillDirectPacketList(root, pdu);
    return std::string(document.SaveText().View());
}

void CZRMIBRequest::FillDirectPacketList(CZRXmlElement& root, CZRXmlElement& pdu) const
{
    for (size_t index = 0; index < GetRecords().size(); ++index) {
        const ZRDirectRecord& record = GetRecords()[index];
        const std::string name = "oiddirect" + MakeDirectKey(index);
        pdu.AppendElement("OID")->SetAttribute("name", name);

        CZRXmlElement& definition = *root.AppendElement("OID");
        definition.SetAttribute("name", name);
        definition.SetAttribute("oid", record.oid == kStatusCommand ? kStatusOid : record.oid);
        definition.SetAttribute("type", record.type.empty() ? "octetString" : record.type);
        definition.SetAttribute("propertyPath", ValuePath(index));
    }
}

std::string CZRMIBRequest::MakeDirectKey(size_t index) const
{
    return std::to_string(static_cast<size_t>(GetContext().id) * kKeysPerId + index + 1);
}

std::string CZRMIBRequest::ValuePath(size_t index) const
{
    return "MIB.OIDDirect" + MakeDirectKey(index);
}

} // namespace zrcm
