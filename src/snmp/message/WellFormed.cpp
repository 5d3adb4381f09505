#include "snmp/message/WellFormed.h"

#include "snmp/message/Pdu.h"
#include "snmp/records/SnmpUser.h"

#include <algorithm>

namespace zrcm::snmp {
namespace {

constexpr uint8_t kLongTagForm = 0x1F;
constexpr uint8_t kHighBit = 0x80;
constexpr uint8_t kLowBits = 0x7F;
constexpr uint8_t kSignOctet = 0xFF;
constexpr size_t kNumber32Size = 4;
constexpr size_t kNumber64Size = 8;
// RFC 2578, section 7.1.5: an IpAddress is an OCTET STRING of exactly four octets.
constexpr size_t kIpAddressSize = 4;

// The first subidentifier holds the first two arcs as 40 × first + second; only under arc 2 may the second
// reach 40 or more.
constexpr uint64_t kFirstArcsOffset = 80;
constexpr uint32_t kSecurityModelUsm = 3;

// The element is there with all its octets, its length definite and its tag in a single octet.
bool IsWhole(const BerElement& element)
{
    return element.IsPresent() && !element.indefinite && !element.truncated &&
           (element.encoding.front() & kLongTagForm) != kLongTagForm;
}

// Two's complement in any number of octets: those that only repeat the sign do not count.
bool FitsSigned(ZRBytesView contents, size_t size)
{
    if (contents.empty())
        return false;
    size_t first = 0;
    while (first + 1 < contents.size() &&
           ((contents[first] == 0 && (contents[first + 1] & kHighBit) == 0) ||
            (contents[first] == kSignOctet && (contents[first + 1] & kHighBit) != 0)))
        ++first;
    return contents.size() - first <= size;
}

// At most this many octets after the leading zeros. Agents in the field write a counter of 2^31 or more in
// four octets without the zero that BER asks for in front, so a high bit in the first octet is read as part
// of the number, not as a sign.
bool FitsUnsigned(ZRBytesView contents, size_t size)
{
    const auto significant = std::ranges::find_if(contents, [](uint8_t octet) { return octet != 0; });
    return !contents.empty() && static_cast<size_t>(contents.end() - significant) <= size;
}

bool IsPrimitive(const BerElement& element)
{
    return IsWhole(element) && !element.identifier.constructed;
}

bool IsInteger32(const BerElement& element)
{
    return FitsSigned(element.contents, kNumber32Size);
}

// The INTEGER (0..2147483647) of the message header and the security parameters.
bool IsNonNegative32(const BerElement& element)
{
    return IsInteger32(element) && (element.contents.front() & kHighBit) == 0;
}

// Takes the elements of one constructed element in order. The first that is not whole, or not of the type
// asked, fails the reader, and every later one then comes back missing.
class CStrictReader
{
public:
    explicit CStrictReader(ZRBytesView contents) : m_reader(contents) {}

    BerElement TakeAny()
    {
        BerElement element = m_reader.Next();
        m_ok = m_ok && IsWhole(element);
        return m_ok ? element : BerElement();
    }

    BerElement Take(uint32_t type, bool constructed = false)
    {
        BerElement element = TakeAny();
        m_ok = m_ok && element.GetType() == type && element.identifier.constructed == constructed;
        return m_ok ? element : BerElement();
    }

    bool TakeInteger32() { return IsInteger32(Take(kTypeInteger)); }
    bool TakeNonNegative32() { return IsNonNegative32(Take(kTypeInteger)); }
    bool TakeOctetString() { return Take(kTypeOctetString).IsPresent(); }

    bool IsOk() const { return m_ok; }
    bool AtEnd() const { return m_reader.AtEnd(); }
    // Whether everything was taken, and taken well.
    bool IsDone() const { return m_ok && m_reader.AtEnd(); }

private:
    CBerReader m_reader;
    bool m_ok = true;
};

// A value that cannot be read as its type leaves the message whole: it stands for no value of that name.
bool IsVarBindList(const BerElement& list)
{
    if (!list.IsPresent())
        return false;
    CStrictReader varBinds(list.contents);
    while (varBinds.IsOk() && !varBinds.AtEnd()) {
        CStrictReader fields(varBinds.Take(kTypeSequence, true).contents);
        if (!IsSoundOid(fields.Take(kTypeOid).contents) || !IsPrimitive(fields.TakeAny()) || !fields.IsDone())
            return false;
    }
    return varBinds.IsDone();
}

// The Trap-PDU of version 1 (RFC 1157, section 4.1.6) or any PDU of RFC 3416.
bool IsPdu(const BerElement& pdu)
{
    const BerIdentifier& identifier = pdu.identifier;
    if (!IsWhole(pdu) || identifier.berClass != BerClass::Context || !identifier.constructed ||
        identifier.tag > kPduReport)
        return false;
    CStrictReader fields(pdu.contents);
    const bool head = identifier.tag == kPduTrapV1
                          ? IsSoundOid(fields.Take(kTypeOid).contents) &&
                                IsSnmpValue(fields.Take(kTypeIpAddress)) && fields.TakeInteger32() &&
                                fields.TakeInteger32() && IsSnmpValue(fields.Take(kTypeTimeTicks))
                          : fields.TakeInteger32() && fields.TakeInteger32() && fields.TakeInteger32();
    return head && IsVarBindList(fields.Take(kTypeSequence, true)) && fields.IsDone();
}

bool IsScopedPdu(const BerElement& scopedPdu)
{
    CStrictReader fields(scopedPdu.contents);
    return scopedPdu.GetType() == kTypeSequence && scopedPdu.identifier.constructed &&
           fields.TakeOctetString() && fields.TakeOctetString() && IsPdu(fields.TakeAny()) && fields.IsDone();
}

// UsmSecurityParameters (RFC 3414, section 2.4), inside their OCTET STRING.
bool IsUsmParameters(const BerElement& wrapped)
{
    CStrictReader outer(wrapped.contents);
    CStrictReader fields(outer.Take(kTypeSequence, true).contents);
    return wrapped.IsPresent() && outer.IsDone() && fields.TakeOctetString() && fields.TakeNonNegative32() &&
           fields.TakeNonNegative32() && fields.TakeOctetString() && fields.TakeOctetString() &&
           fields.TakeOctetString() && fields.IsDone();
}

// After msgVersion (RFC 3412, section 6). A security model other than USM is left for the caller to count.
bool IsVersion3Rest(CStrictReader& fields)
{
    CStrictReader header(fields.Take(kTypeSequence, true).contents);
    const bool sound = header.TakeNonNegative32() && header.TakeNonNegative32() && header.TakeOctetString();
    const BerElement model = header.Take(kTypeInteger);
    if (!sound || !IsNonNegative32(model) || !header.IsDone())
        return false;
    const BerElement security = fields.Take(kTypeOctetString);
    if (model.ToUInt32() == kSecurityModelUsm && !IsUsmParameters(security))
        return false;
    // Plain, or encrypted and looked at once it has been decrypted.
    const BerElement data = fields.TakeAny();
    const bool encrypted = data.GetType() == kTypeOctetString && !data.identifier.constructed;
    return (encrypted || IsScopedPdu(data)) && fields.IsDone();
}

} // namespace

bool IsWellFormedMessage(ZRBytesView datagram)
{
    CStrictReader whole(datagram);
    CStrictReader fields(whole.Take(kTypeSequence, true).contents);
    const BerElement version = fields.Take(kTypeInteger);
    if (!whole.IsDone() || !IsInteger32(version))
        return false;
    switch (version.ToUInt32()) {
    case kVersion1:
    case kVersion2c: return fields.TakeOctetString() && IsPdu(fields.TakeAny()) && fields.IsDone();
    case kVersion3: return IsVersion3Rest(fields);
    default: return true;
    }
}

bool IsWellFormedScopedPdu(ZRBytesView plaintext)
{
    CStrictReader padded(plaintext);
    return IsScopedPdu(padded.Take(kTypeSequence, true));
}

bool IsSnmpValue(const BerElement& value)
{
    if (!IsPrimitive(value))
        return false;
    const ZRBytesView contents = value.contents;
    switch (value.GetType()) {
    case kTypeInteger: return FitsSigned(contents, kNumber32Size);
    case kTypeOctetString:
    case kTypeOpaque: return true;
    case kTypeIpAddress: return contents.size() == kIpAddressSize;
    case kTypeOid: return IsSoundOid(contents);
    case kTypeCounter32:
    case kTypeGauge32:
    case kTypeTimeTicks: return FitsUnsigned(contents, kNumber32Size);
    case kTypeCounter64: return FitsUnsigned(contents, kNumber64Size);
    case kTypeNull:
    case kTypeNoSuchObject:
    case kTypeNoSuchInstance:
    case kTypeEndOfMibView: return contents.empty();
    default: return false;
    }
}

bool IsSoundOid(ZRBytesView contents)
{
    if (contents.empty() || (contents.back() & kHighBit) != 0)
        return false;
    size_t arcs = 1; // the first subidentifier holds two
    uint64_t arc = 0;
    bool starting = true;
    for (const uint8_t octet : contents) {
        // X.690, section 8.19.2: a subidentifier does not start with the octet 80.
        if (starting && octet == kHighBit)
            return false;
        arc = arc << 7 | (octet & kLowBits);
        if (arc > kLargestOidArc + (arcs == 1 ? kFirstArcsOffset : 0))
            return false;
        starting = (octet & kHighBit) == 0;
        if (starting) {
            ++arcs;
            arc = 0;
        }
    }
    return arcs <= kMostOidArcs;
}

} // namespace zrcm::snmp
