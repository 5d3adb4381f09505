#include "snmp/ber/Asn1.h"

#include "snmp/ber/BerReader.h"

#include <algorithm>
#include <limits>

namespace zrcm::snmp {
namespace {

constexpr uint8_t kConstructedBit = 0x20;
constexpr uint8_t kLongTag = 0x1F;
constexpr uint8_t kHighBit = 0x80;
constexpr uint8_t kLowBits = 0x7F;

void AppendBigEndian(Binary& output, uint64_t value, int32_t count)
{
    for (int32_t i = count - 1; i >= 0; --i)
        output.AppendByte(static_cast<uint8_t>(i < 8 ? value >> (8 * i) : 0));
}

// The shortest two's-complement form, which needs one bit more than the magnitude.
Binary EncodeInteger(uint64_t value, bool negative)
{
    Binary contents;
    AppendBigEndian(contents, value, static_cast<int32_t>(std::bit_width(negative ? ~value : value)) / 8 + 1);
    return contents;
}

struct ElementPlace
{
    int32_t index = 0;
    int32_t offset = 0;
};

// Where the element with this index starts, or where the list ends if it is shorter.
ElementPlace FindElement(ZRBytesView contents, int32_t index)
{
    CZRByteReader reader(contents);
    ElementPlace place;
    while (place.index < index && Asn1::SkipElement(reader))
        place = {place.index + 1, static_cast<int32_t>(reader.GetPosition())};
    return place;
}

} // namespace

Asn1::Asn1(uint32_t tag, BerClass berClass, bool constructed) : m_identifier{berClass, constructed, tag} {}

Asn1::Asn1(ZRBytesView contents, uint32_t tag, BerClass berClass, bool constructed)
    : m_identifier{berClass, constructed, tag},
      m_contents(contents)
{}

Asn1::Asn1(int32_t value) : Asn1(int64_t{value}, kTypeInteger, BerClass::Universal) {}

Asn1::Asn1(uint32_t value, uint32_t tag, BerClass berClass)
    : Asn1(berClass == BerClass::Universal ? static_cast<int32_t>(value) : int64_t{value}, tag, berClass)
{}

Asn1::Asn1(int64_t value, uint32_t tag, BerClass berClass)
    : m_identifier{berClass, false, tag},
      m_contents(EncodeInteger(static_cast<uint64_t>(value), berClass == BerClass::Universal && value < 0))
{}

Asn1::Asn1(uint64_t value, uint32_t tag, BerClass berClass) : Asn1(static_cast<int64_t>(value), tag, berClass)
{}

void Asn1::SetInteger64(int64_t value)
{
    m_contents = EncodeInteger(static_cast<uint64_t>(value), value < 0);
}

Binary Asn1::Encode() const
{
    Binary encoding;
    EncodeTo(encoding);
    return encoding;
}

void Asn1::EncodeTo(Binary& output) const
{
    output += EncodeIdentifier(m_identifier);
    output += EncodeLength(m_indefinite ? kIndefiniteLength : m_contents.GetSize());
    output += m_contents;
    if (m_indefinite)
        output += Binary(2);
}

void Asn1::Decode(ZRBytesView encoded)
{
    const BerElement element = BerElement::Parse(encoded);
    SetContents(element.contents);
    m_identifier = element.identifier;
    m_indefinite = element.indefinite;
}

int32_t Asn1::GetElementCount() const
{
    return FindElement(m_contents, std::numeric_limits<int32_t>::max()).index;
}

Asn1 Asn1::GetElement(int32_t index) const
{
    const ElementPlace place = FindElement(m_contents, index);
    return place.index == index ? Asn1(ZRBytesView(m_contents).subspan(place.offset)) : Asn1();
}

void Asn1::AppendElement(const Asn1& element)
{
    if (&element == this)
        m_contents += Encode();
    else if (!element.IsEmpty())
        element.EncodeTo(m_contents);
}

int32_t Asn1::InsertElement(const Asn1& element, int32_t index)
{
    if (element.IsEmpty())
        return index;
    const ElementPlace place =
        index < 0 ? ElementPlace{GetElementCount(), m_contents.GetSize()} : FindElement(m_contents, index);
    m_contents = m_contents.Left(place.offset) + element.Encode() + m_contents.Mid(place.offset);
    return place.index;
}

int32_t Asn1::RemoveElement(int32_t index)
{
    const int32_t count = GetElementCount();
    if (count == 0)
        return 0;
    if (index < 0 || index >= count)
        index = count - 1;
    m_contents = m_contents.Left(FindElement(m_contents, index).offset) +
                 m_contents.Mid(FindElement(m_contents, index + 1).offset);
    return index;
}

bool Asn1::SwapElements(int32_t first, int32_t second)
{
    const auto [low, high] = std::minmax(first, second);
    if (low < 0 || low == high || high >= GetElementCount())
        return false;
    const auto start = [&](int32_t index) { return FindElement(m_contents, index).offset; };
    m_contents = m_contents.Left(start(low)) + GetElement(high).Encode() +
                 m_contents.Left(start(high)).Mid(start(low + 1)) + GetElement(low).Encode() +
                 m_contents.Mid(start(high + 1));
    return true;
}

Binary Asn1::EncodeIdentifier(const BerIdentifier& identifier)
{
    const uint32_t kind =
        static_cast<uint32_t>(identifier.berClass) | (identifier.constructed ? kConstructedBit : 0U);
    Binary octets(1, static_cast<uint8_t>(kind | std::min<uint32_t>(identifier.tag, kLongTag)));
    if (identifier.tag >= kLongTag)
        octets += EncodeBase128(identifier.tag);
    return octets;
}

Binary Asn1::EncodeLength(int32_t length)
{
    if (length < kHighBit)
        return Binary(1, length < 0 ? kHighBit : static_cast<uint8_t>(length));
    const int32_t count = (static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(length))) + 7) / 8;
    Binary octets(1, static_cast<uint8_t>(kHighBit + count));
    AppendBigEndian(octets, static_cast<uint64_t>(length), count);
    return octets;
}

Binary Asn1::EncodeBase128(uint64_t number)
{
    Binary octets;
    for (int32_t group = (static_cast<int32_t>(std::bit_width(number)) - 1) / 7; group > 0; --group)
        octets += static_cast<uint8_t>(kHighBit | (number >> (7 * group)));
    octets += static_cast<uint8_t>(number & kLowBits);
    return octets;
}

std::optional<BerIdentifier> Asn1::DecodeIdentifier(CZRByteReader& reader)
{
    const uint8_t octet = reader.ReadU8();
    BerIdentifier identifier{ClassOfType(octet), (octet & kConstructedBit) != 0, uint32_t{octet} & kLongTag};
    if (identifier.tag == kLongTag)
        identifier.tag = static_cast<uint32_t>(DecodeBase128(reader).value_or(0));
    return reader.IsOk() ? std::optional(identifier) : std::nullopt;
}

std::optional<int32_t> Asn1::DecodeLength(CZRByteReader& reader)
{
    const uint8_t first = reader.ReadU8();
    if (first == kHighBit)
        return kIndefiniteLength;

    // Any number of leading zeros is accepted: some agents always use two or four length octets.
    int32_t length = first;
    if (first > kHighBit) {
        length = 0;
        for (const uint8_t octet : reader.Take(first & kLowBits)) {
            if (length > std::numeric_limits<int32_t>::max() >> 8) {
                reader.Fail();
                break;
            }
            length = length << 8 | octet;
        }
    }
    return reader.IsOk() ? std::optional(length) : std::nullopt;
}

std::optional<uint64_t> Asn1::DecodeBase128(CZRByteReader& reader)
{
    constexpr int32_t kRoomForGroup = 64 - 7;
    uint64_t number = 0;
    for (uint8_t octet = kHighBit; (octet & kHighBit) != 0 && reader.IsOk();) {
        octet = reader.ReadU8();
        // A number too long for 64 bits would otherwise lose its first groups.
        if (number >> kRoomForGroup != 0)
            reader.Fail();
        number = number << 7 | (octet & kLowBits);
    }
    return reader.IsOk() ? std::optional(number) : std::nullopt;
}

bool Asn1::SkipElement(CZRByteReader& reader)
{
    const std::optional<BerIdentifier> identifier = DecodeIdentifier(reader);
    const std::optional<int32_t> length = DecodeLength(reader);
    if (!identifier || !length)
        return false;
    const size_t rest = reader.GetRemaining();
    reader.Skip(*length == kIndefiniteLength ? rest : std::min(static_cast<size_t>(*length), rest));
    return true;
}

uint64_t Asn1::DecodeInteger(ZRBytesView contents)
{
    uint64_t value = !contents.empty() && (contents.front() & kHighBit) != 0 ? ~uint64_t{0} : 0;
    for (const uint8_t octet : contents)
        value = value << 8 | octet;
    return value;
}

} // namespace zrcm::snmp
