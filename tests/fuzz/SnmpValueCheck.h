#pragma once

#include "snmp/ber/Asn1.h"
#include "snmp/ber/BerReader.h"

#include <algorithm>
#include <iterator>

// What the SNMP fuzz targets assert of the values that the library takes from a message: each lies wholly
// inside its own element, has a type and a width that SNMP allows, and reads back as it was sent. It is
// written apart from the library's own checks, so that the two can disagree.
namespace zrcm::snmp::fuzz {

inline bool IsSnmpType(uint32_t type)
{
    constexpr uint32_t kTypes[] = {kTypeInteger,     kTypeOctetString, kTypeNull,         kTypeOid,
                                   kTypeIpAddress,   kTypeCounter32,   kTypeGauge32,      kTypeTimeTicks,
                                   kTypeOpaque,      kTypeCounter64,   kTypeNoSuchObject, kTypeNoSuchInstance,
                                   kTypeEndOfMibView};
    return std::ranges::find(kTypes, type) != std::end(kTypes);
}

// A number's contents without the octets that only repeat its sign, as in the shortest encoding.
inline Binary Shortest(ZRBytesView contents)
{
    constexpr uint8_t kSignBit = 0x80;
    while (contents.size() > 1 && (contents[0] == 0 || contents[0] == 0xFF) &&
           (contents[0] & kSignBit) == (contents[1] & kSignBit))
        contents = contents.subspan(1);
    return Binary(contents);
}

// The contents of the value that the library makes of the element.
inline Binary ReadBack(const BerElement& element)
{
    const uint32_t type = element.GetType();
    const uint32_t tag = TagOfType(type);
    const BerClass berClass = ClassOfType(type);
    switch (type) {
    case kTypeInteger: return Asn1(element.ToInt32()).GetContents();
    case kTypeCounter32:
    case kTypeGauge32:
    case kTypeTimeTicks: return Asn1(element.ToUInt32(), tag, berClass).GetContents();
    case kTypeCounter64: return Asn1(element.ToUInt64(), tag, berClass).GetContents();
    case kTypeOid: return Asn1::Oid(element.OidToText()).GetContents();
    default: return Binary(element.contents);
    }
}

// Whether a primitive element is a value of SNMP that the library reads exactly as it was sent.
inline bool IsReadAsSent(const BerElement& element)
{
    constexpr size_t kIpAddressSize = 4;
    if (element.identifier.constructed || !IsSnmpType(element.GetType()))
        return false;
    switch (element.GetType()) {
    case kTypeInteger:
    case kTypeCounter32:
    case kTypeGauge32:
    case kTypeTimeTicks:
    case kTypeCounter64: return !element.contents.empty() && ReadBack(element) == Shortest(element.contents);
    case kTypeOid: return !element.OidToText().empty() && ReadBack(element) == Binary(element.contents);
    case kTypeIpAddress: return element.contents.size() == kIpAddressSize;
    case kTypeNull:
    case kTypeNoSuchObject:
    case kTypeNoSuchInstance:
    case kTypeEndOfMibView: return element.contents.empty();
    default: return true;
    }
}

inline bool IsWhole(const BerElement& element)
{
    return element.IsPresent() && !element.truncated && !element.indefinite;
}

// Visits the element and those inside it, and tells whether each was whole, with a definite length. A
// constructed element is followed into its children; with followStrings, so is an OCTET STRING that holds a
// whole element, as a ScopedPDU does that a cipher which changes nothing has "encrypted".
template <class Visit>
bool VisitWhole(const BerElement& element, const Visit& visit, bool followStrings, int32_t depth = 0)
{
    constexpr int32_t kDeepest = 32;
    if (!IsWhole(element))
        return false;
    visit(element);
    if (depth == kDeepest)
        return true;
    if (element.identifier.constructed) {
        bool whole = true;
        CBerReader reader(element.contents);
        while (whole && !reader.AtEnd())
            whole = VisitWhole(reader.Next(), visit, followStrings, depth + 1);
        return whole;
    }
    if (const BerElement inner = BerElement::Parse(element.contents);
        followStrings && element.GetType() == kTypeOctetString && IsWhole(inner))
        VisitWhole(inner, visit, followStrings, depth + 1);
    return true;
}

} // namespace zrcm::snmp::fuzz
