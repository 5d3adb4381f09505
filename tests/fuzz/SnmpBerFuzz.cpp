// Decodes any bytes as BER. What has been decoded must survive being encoded, and read as any kind of text;
// bytes that the manager would take as a message must hold only whole elements, and values that read back as
// they were sent or, in a varbind, as no value at all.

#include "fuzz/SnmpValueCheck.h"
#include "snmp/message/Pdu.h"
#include "snmp/message/WellFormed.h"
#include "snmp/records/SnmpUser.h"

#include <cstdlib>
#include <optional>
#include <set>

namespace zrcm::snmp {
namespace {

// Of a message in a version that it does not know the manager looks only at the head.
bool IsKnownVersion(ZRBytesView bytes)
{
    const uint32_t version = BerElement::Parse(bytes).Split<1>().front().ToUInt32();
    return version == kVersion1 || version == kVersion2c || version == kVersion3;
}

// A SEQUENCE of a name and a value is a varbind; nothing else in a message has that shape.
std::optional<BerElement> ValueOfVarBind(const BerElement& element)
{
    if (element.GetType() != kTypeSequence || !element.identifier.constructed)
        return std::nullopt;
    const auto [name, value, rest] = element.Split<3>();
    if (name.GetType() != kTypeOid || name.identifier.constructed || !value.IsPresent() || rest.IsPresent())
        return std::nullopt;
    return value;
}

// Every header field and name reads as it was sent. The value of a varbind must be primitive, and the library
// shows it as sent or as no value.
void CheckTaken(const BerElement& top, ZRBytesView bytes, bool padded)
{
    std::set<const uint8_t*> values;
    const auto check = [&](const BerElement& element) {
        if (const std::optional<BerElement> value = ValueOfVarBind(element)) {
            values.insert(value->encoding.data());
            if (!fuzz::IsShownAsSent(DecodeVarBind(element), element.Split<1>()[0].OidToText(), *value))
                std::abort();
        } else if (!element.identifier.constructed && !values.contains(element.encoding.data()) &&
                   !fuzz::IsReadAsSent(element)) {
            std::abort();
        }
    };
    if ((!padded && top.encoding.size() != bytes.size()) || !fuzz::VisitWhole(top, check, false))
        std::abort();
}

} // namespace
} // namespace zrcm::snmp

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm::snmp;
    const zrcm::ZRBytesView bytes(data, size);
    if (IsWellFormedMessage(bytes) && IsKnownVersion(bytes))
        CheckTaken(BerElement::Parse(bytes), bytes, false);
    if (IsWellFormedScopedPdu(bytes))
        CheckTaken(BerElement::Parse(bytes), bytes, true);

    Asn1 value(bytes);
    if (!value.IsIndefinite() && Asn1(value.Encode()) != value)
        std::abort();
    if (const std::string oid = value.OidToText(); !oid.empty() && Asn1::Oid(oid).OidToText().empty())
        std::abort();
    value.BitStringToText();
    value.IpAddressToText();
    value.HardwareAddressToText();
    value.DateAndTimeToText();

    const int32_t count = value.GetElementCount();
    if (count != BerElement::Parse(bytes).CountElements())
        std::abort();
    value.SwapElements(0, count - 1);
    value.InsertElement(value.GetElement(count / 2), 1);
    value.RemoveElement(count / 3);
    return 0;
}
