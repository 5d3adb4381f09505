#include "snmp/ber/BerReader.h"

#include "snmp/ber/Asn1.h"

#include <algorithm>

namespace zrcm::snmp {

BerElement BerElement::Parse(ZRBytesView bytes)
{
    return CBerReader(bytes).Next();
}

int32_t BerElement::ToInt32() const
{
    return static_cast<int32_t>(ToUInt64());
}

uint32_t BerElement::ToUInt32() const
{
    return static_cast<uint32_t>(ToUInt64());
}

uint64_t BerElement::ToUInt64() const
{
    return Asn1::DecodeInteger(contents);
}

uint64_t BerElement::ToUnsigned() const
{
    constexpr uint32_t kOctetBits = 8;
    uint64_t value = 0;
    for (const uint8_t octet : contents)
        value = value << kOctetBits | octet;
    return value;
}

std::string BerElement::OidToText() const
{
    return Asn1::DecodeOid(contents);
}

int32_t BerElement::CountElements() const
{
    CZRByteReader reader(contents);
    int32_t count = 0;
    while (Asn1::SkipElement(reader))
        ++count;
    return count;
}

BerElement CBerReader::Next()
{
    const ZRBytesView start = m_reader.GetRest();
    const std::optional<BerIdentifier> identifier = Asn1::DecodeIdentifier(m_reader);
    const std::optional<int32_t> length = Asn1::DecodeLength(m_reader);
    if (!identifier || !length)
        return {};

    BerElement element{.identifier = *identifier, .indefinite = *length == kIndefiniteLength};
    if (element.indefinite) {
        // SNMP forbids this form, so nesting is not followed: the element takes up the rest of the buffer.
        const ZRBytesView rest = m_reader.TakeRest();
        element.contents = ZRBytesView(rest.begin(), std::search_n(rest.begin(), rest.end(), 2, 0));
    } else {
        const auto size = static_cast<size_t>(*length);
        element.truncated = size > m_reader.GetRemaining();
        element.contents = m_reader.Take(std::min(size, m_reader.GetRemaining()));
    }
    element.encoding = start.first(start.size() - m_reader.GetRemaining());
    return element;
}

} // namespace zrcm::snmp
