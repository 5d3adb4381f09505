// SNMP values in the MIME parts of direct access. Numbers are big-endian and as wide as in the SNMP message,
// except that eight bytes are in the host's order, as callers expect them.

#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/value/ZRVariant.h"

namespace zrcm {

// The BER tags of SNMP's values. A device may send any other byte too.
enum class ZRSnmpType : uint8_t {
    Integer = 0x02,
    OctetString = 0x04,
    Oid = 0x06,
    Sequence = 0x30,
    IpAddress = 0x40,
    Counter32 = 0x41,
    Gauge32 = 0x42,
    TimeTicks = 0x43,
    Counter64 = 0x46,
    UInteger32 = 0x47,
};

// The type for a record's "type" word; Sequence for an unknown word.
ZRSnmpType GetSnmpTypeCode(std::string_view name);

bool IsNumberType(ZRSnmpType type);

// The bytes of the part for a received value, a number as wide as the contents that the BER length field
// tells of, its octets read as one number (0x820004 for four octets). A number of an impossible width has
// none.
ZRBytes ToNetworkOrderValue(const CZRVariant& value, ZRSnmpType type, size_t lengthField);

// The value to send for the bytes of a part: a number for the types that are one, else the bytes. Bytes that
// hold no number of the type, being too wide or too large for it, stay bytes.
CZRVariant ToHostOrderValue(ZRBytesView bytes, ZRSnmpType type);

} // namespace zrcm
