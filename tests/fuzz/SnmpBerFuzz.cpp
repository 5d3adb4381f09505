// Decodes any bytes as BER. What has been decoded must survive being encoded, and read as any kind of text;
// bytes that the manager would take as a message must hold only whole elements and values that read back as
// they were sent.

#include "fuzz/SnmpValueCheck.h"
#include "snmp/message/WellFormed.h"
#include "snmp/records/SnmpUser.h"

#include <cstdlib>

namespace zrcm::snmp {
namespace {

// Of a message in a version that it does not know the manager looks only at the head.
bool IsKnownVersion(ZRBytesView bytes)
{
    const uint32_t version = BerElement::Parse(bytes).Split<1>().front().ToUInt32();
    return version == kVersion1 || version == kVersion2c || version == kVersion3;
}

void CheckTaken(const BerElement& top, ZRBytesView bytes, bool padded)
{
    const auto check = [](const BerElement& element) {
        if (!element.identifier.constructed && !fuzz::IsReadAsSent(element))
            std::abort();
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
