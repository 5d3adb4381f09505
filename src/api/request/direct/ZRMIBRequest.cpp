#include "api/request/direct/ZRMIBRequest.h"

#include "foundation/text/ZRDecimal.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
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

// The module would send 0, or the nearest number that fits, and the device would take it.
bool HasMistypedNumber(const ZRDirectRecord& record)
{
    const ZRSnmpType type = GetSnmpTypeCode(record.type);
    if (!IsNumberType(type))
        return false;
    // The bytes of a part that hold no number of the type.
    if (record.value.GetType() == ZRVariantType::Binary)
        return true;
    if (record.value.GetType() != ZRVariantType::String)
        return false;
    const std::string_view text = record.value.GetString();
    if (type == ZRSnmpType::Integer)
        return !ZRReadDecimal<int32_t>(text);
    return type == ZRSnmpType::Counter64 ? !ZRReadDecimal<uint64_t>(text) : !ZRReadDecimal<uint32_t>(text);
}

// An OID to set, written as text, that would go out as another OID.
bool HasMalformedOid(const ZRDirectRecord& record)
{
    return record.type == "oid" && record.value.GetType() == ZRVariantType::String &&
           !CZRSNMPOID::IsValidOID(record.value.GetString());
}

// The module parses the text of a number or an address itself; as bytes it would take it for the value.
void StoreValueToSet(CZRProperty& property, const ZRDirectRecord& record)
{
    const ZRSnmpType type = GetSnmpTypeCode(record.type);
    if (!record.value.IsEmpty() && (IsNumberType(type) || type == ZRSnmpType::IpAddress))
        property.SetValue(record.value);
    else
        property.SetBinary(record.value.ToBinary());
}

} // namespace

bool CZRMIBRequest::Accepts(const ZRRequestContext& context, const ZRDirectRecords& records)
{
    const auto isSound = [&](const ZRDirectRecord& record) {
        return (record.oid == kStatusCommand || CZRSNMPOID::IsValidOID(record.oid)) &&
               !(context.type == ZRRequestType::SetData &&
                 (HasMistypedNumber(record) || HasMalformedOid(record)));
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
