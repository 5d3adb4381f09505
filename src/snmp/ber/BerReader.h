#pragma once

#include "foundation/bytes/ZRByteReader.h"
#include "snmp/ber/BerTypes.h"

#include <array>
#include <string>

namespace zrcm::snmp {

// One element inside a buffer, which must outlive it. An element that is missing is all zeros and has no
// octets, so it fails whichever check looks at it.
struct BerElement
{
    BerIdentifier identifier;
    bool indefinite = false;
    bool truncated = false; // the buffer ended before the length was reached
    ZRBytesView contents;
    ZRBytesView encoding; // as received, with identifier and length

    // The first element of a buffer.
    static BerElement Parse(ZRBytesView bytes);

    bool IsPresent() const { return !encoding.empty(); }
    uint32_t GetType() const { return identifier.GetType(); }

    int32_t ToInt32() const;
    uint32_t ToUInt32() const;
    uint64_t ToUInt64() const;
    // The octets as a number without sign, as a Counter32, Gauge32, TimeTicks or Counter64 holds one.
    uint64_t ToUnsigned() const;
    std::string OidToText() const;

    // The first elements of the contents.
    template <size_t Count>
    std::array<BerElement, Count> Split() const;
    int32_t CountElements() const;
};

// Reads a run of elements in one pass without copying them.
class CBerReader
{
public:
    explicit CBerReader(ZRBytesView bytes) : m_reader(bytes) {}

    // A missing element at the end, and from the first unreadable identifier or length on.
    BerElement Next();
    bool AtEnd() const { return m_reader.AtEnd(); }

private:
    CZRByteReader m_reader;
};

template <size_t Count>
std::array<BerElement, Count> BerElement::Split() const
{
    CBerReader reader(contents);
    std::array<BerElement, Count> elements;
    for (BerElement& element : elements)
        element = reader.Next();
    return elements;
}

} // namespace zrcm::snmp
