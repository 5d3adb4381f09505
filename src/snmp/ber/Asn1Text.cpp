#include "snmp/ber/Asn1.h"

#include "foundation/bytes/ZRByteReader.h"

#include <algorithm>
#include <bitset>

namespace zrcm::snmp {
namespace {

constexpr uint64_t kArcsPerRoot = 40;
constexpr uint64_t kLastRootArc = 2;
constexpr int32_t kIpAddressSize = 4;
constexpr int32_t kHardwareAddressSize = 6;
constexpr int32_t kLocalDateSize = 8;
constexpr int32_t kZonedDateSize = 11;

// Decimal numbers parted by single characters of any other kind. A number without digits is 0.
class CNumberScanner
{
public:
    explicit CNumberScanner(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_position > m_text.size(); }

    uint32_t Next()
    {
        uint32_t number = 0;
        for (; m_position < m_text.size() && m_text[m_position] >= '0' && m_text[m_position] <= '9';
             ++m_position)
            number = number * 10 + static_cast<uint32_t>(m_text[m_position] - '0');
        ++m_position;
        return number;
    }

private:
    std::string_view m_text;
    size_t m_position = 0;
};

Binary EncodeOid(std::string_view text)
{
    CNumberScanner arcs(text);
    const uint64_t root = arcs.Next();
    Binary contents = Asn1::EncodeBase128(root * kArcsPerRoot + arcs.Next());
    while (!arcs.AtEnd())
        contents += Asn1::EncodeBase128(arcs.Next());
    return contents;
}

Binary EncodeIpAddress(std::string_view text)
{
    CNumberScanner parts(text);
    Binary contents;
    while (contents.GetSize() < kIpAddressSize)
        contents += static_cast<uint8_t>(parts.Next());
    return contents;
}

Binary EncodeBitString(std::string_view text)
{
    Binary contents(1);
    uint8_t unused = 0;
    for (const uint8_t character : ZRAsBytes(text)) {
        if (character <= ' ' || character > 0x7F)
            continue;
        if (unused == 0) {
            contents.AppendByte(0);
            unused = 8;
        }
        --unused;
        const int32_t last = contents.GetSize() - 1;
        if (character != '0')
            contents.SetAt(last, static_cast<uint8_t>(contents.GetAt(last) | 1 << unused));
    }
    contents.SetAt(0, unused);
    return contents;
}

Binary EncodeText(std::string_view text, const BerIdentifier& identifier)
{
    if (identifier.berClass == BerClass::Universal && identifier.tag == kTypeOid)
        return EncodeOid(text);
    if (identifier.berClass == BerClass::Universal && identifier.tag == kTypeBitString)
        return EncodeBitString(text);
    if (identifier.berClass == BerClass::Application && identifier.tag == TagOfType(kTypeIpAddress))
        return EncodeIpAddress(text);
    return Binary(ZRAsBytes(text));
}

std::string ZeroFilled(uint32_t number, size_t width)
{
    const std::string digits = std::to_string(number);
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

} // namespace

Asn1::Asn1(std::string_view text, uint32_t tag, BerClass berClass)
    : m_identifier{berClass, false, tag},
      m_contents(EncodeText(text, m_identifier))
{}

std::string Asn1::DecodeOid(ZRBytesView contents)
{
    CZRByteReader reader(contents);
    const uint64_t first = DecodeBase128(reader).value_or(0);
    const uint64_t root = std::min(first / kArcsPerRoot, kLastRootArc);
    std::string text = std::to_string(root);
    size_t arcs = 1;
    // An arc that does not fit is never cut to one that does.
    const auto append = [&](uint64_t arc) {
        if (arc > kLargestOidArc || ++arcs > kMostOidArcs)
            reader.Fail();
        (text += '.') += std::to_string(arc);
    };
    append(first - root * kArcsPerRoot);
    while (!reader.AtEnd() && reader.IsOk())
        append(DecodeBase128(reader).value_or(0));
    return reader.IsOk() ? text : std::string();
}

std::string Asn1::BitStringToText() const
{
    std::string text;
    for (int32_t i = 1; i < m_contents.GetSize(); ++i)
        (text += i > 1 ? " " : "") += std::bitset<8>(m_contents.GetAt(i)).to_string();
    text.resize(text.size() - std::min<size_t>(m_contents.GetAt(0), text.size()));
    return text;
}

std::string Asn1::IpAddressToText() const
{
    std::string text;
    if (m_contents.GetSize() >= kIpAddressSize) {
        for (int32_t i = 0; i < kIpAddressSize; ++i)
            (text += i > 0 ? "." : "") += std::to_string(m_contents.GetAt(i));
    }
    return text;
}

std::string Asn1::HardwareAddressToText() const
{
    if (m_contents.GetSize() < kHardwareAddressSize)
        return {};
    return m_contents.Left(kHardwareAddressSize).ToHexText(0, 0, "");
}

std::string Asn1::DateAndTimeToText() const
{
    if (m_contents.GetSize() != kLocalDateSize && m_contents.GetSize() != kZonedDateSize)
        return {};

    CZRByteReader reader(m_contents);
    std::string text = ZeroFilled(reader.ReadU16(), 4);
    const auto appendField = [&](char lead) { (text += lead) += ZeroFilled(reader.ReadU8(), 2); };
    for (const char separator : {'/', '/', ' ', ':', ':', '.'})
        appendField(separator);
    if (!reader.AtEnd()) {
        text += " (";
        appendField(static_cast<char>(reader.ReadU8()));
        appendField(':');
        text += ')';
    }
    return text;
}

} // namespace zrcm::snmp
