#pragma once

#include "snmp/ber/Asn1.h"
#include "snmp/ber/BerReader.h"
#include "snmp/records/TarnMibObj.h"

#include <algorithm>
#include <iterator>
#include <optional>

// What the SNMP fuzz targets assert of the values that the library takes from a message: each lies wholly
// inside its own element, and either has a type and a width that SNMP allows and reads back as it was sent,
// in that type and width, or is shown as noSuchInstance. It is written apart from the library's own checks,
// so that the two can disagree.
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

// The octets of an unsigned number without its leading zeros, as many as the number needs; a high bit in
// the first is part of the number. Nothing when it has no octets or needs more than `width`.
inline std::optional<Binary> Unsigned(ZRBytesView contents, size_t width)
{
    if (contents.empty())
        return std::nullopt;
    while (contents.size() > 1 && contents[0] == 0)
        contents = contents.subspan(1);
    if (contents.size() > width)
        return std::nullopt;
    // The library keeps the number positive, as BER writes it.
    constexpr uint8_t kSignBit = 0x80;
    Binary written;
    if ((contents[0] & kSignBit) != 0)
        written += uint8_t{0};
    return written += contents;
}

inline size_t UnsignedWidth(uint32_t type)
{
    constexpr size_t kCounter32Size = 4;
    constexpr size_t kCounter64Size = 8;
    return type == kTypeCounter64 ? kCounter64Size : kCounter32Size;
}

// The contents of the value that the library makes of the element.
inline Binary ReadBack(const BerElement& element)
{
    switch (element.GetType()) {
    case kTypeInteger: return Asn1(element.ToInt32()).GetContents();
    case kTypeCounter32:
    case kTypeGauge32:
    case kTypeTimeTicks:
    case kTypeCounter64:
        return Unsigned(element.contents, UnsignedWidth(element.GetType())).value_or(Binary());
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
    case kTypeInteger: return !element.contents.empty() && ReadBack(element) == Shortest(element.contents);
    case kTypeCounter32:
    case kTypeGauge32:
    case kTypeTimeTicks:
    case kTypeCounter64: return Unsigned(element.contents, UnsignedWidth(element.GetType())).has_value();
    case kTypeOid: {
        // Each octet without the high bit ends a subidentifier, and the first holds two arcs.
        constexpr uint8_t kMoreBit = 0x80;
        constexpr ptrdiff_t kMostArcs = 128;
        const ptrdiff_t subidentifiers =
            std::ranges::count_if(element.contents, [](uint8_t octet) { return octet < kMoreBit; });
        return subidentifiers + 1 <= kMostArcs && !element.OidToText().empty() &&
               ReadBack(element) == Binary(element.contents);
    }
    case kTypeIpAddress: return element.contents.size() == kIpAddressSize;
    case kTypeNull:
    case kTypeNoSuchObject:
    case kTypeNoSuchInstance:
    case kTypeEndOfMibView: return element.contents.empty();
    default: return true;
    }
}

// With a definite length, all its octets, and a tag of one octet.
inline bool IsWhole(const BerElement& element)
{
    constexpr uint8_t kLongTag = 0x1F;
    return element.IsPresent() && !element.truncated && !element.indefinite &&
           (element.encoding.front() & kLongTag) != kLongTag;
}

// Whether the library shows what it took of a value as the agent's noSuchInstance, which reads as no value.
inline bool IsShownAsNoValue(const CTarnMibObj& taken)
{
    return taken.GetValue() == Asn1(0) && taken.GetErrorStatus() == static_cast<int32_t>(kTypeNoSuchInstance);
}

// Whether a varbind that the library took shows what was sent: the name, and the value read as it was sent,
// in its type and width, or else no value. An exception comes as INTEGER 0 with its type as status.
inline bool IsShownAsSent(const CTarnMibObj& taken, std::string_view name, const BerElement& value)
{
    const uint32_t type = value.GetType();
    if (taken.GetOid().GetString() != name || !IsWhole(value) || value.identifier.constructed)
        return false;
    if (!IsReadAsSent(value))
        return IsShownAsNoValue(taken);
    if (IsExceptionType(type))
        return taken.GetValue() == Asn1(0) && taken.GetErrorStatus() == static_cast<int32_t>(type);
    return !taken.IsUnreadable() && taken.GetValue().GetType() == type &&
           taken.GetValue().GetContents() == ReadBack(value);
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
