// Decodes any bytes as BER. What has been decoded must survive being encoded, and read as any kind of text.

#include "snmp/ber/Asn1.h"
#include "snmp/ber/BerReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zrcm::snmp;
    Asn1 value(zrcm::ZRBytesView(data, size));
    if (!value.IsIndefinite() && Asn1(value.Encode()) != value)
        std::abort();
    if (const std::string oid = value.OidToText(); !oid.empty() && Asn1::Oid(oid).OidToText().empty())
        std::abort();
    value.BitStringToText();
    value.IpAddressToText();
    value.HardwareAddressToText();
    value.DateAndTimeToText();

    const int32_t count = value.GetElementCount();
    if (count != BerElement::Parse({data, size}).CountElements())
        std::abort();
    value.SwapElements(0, count - 1);
    value.InsertElement(value.GetElement(count / 2), 1);
    value.RemoveElement(count / 3);
    return 0;
}
