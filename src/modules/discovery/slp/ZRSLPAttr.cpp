#include "modules/discovery/slp/ZRSLPAttr.h"

#include "foundation/bytes/ZRByteReader.h"
#include "foundation/value/ZRVariant.h"
#include "framework/definitions/ZRDefineAttribute.h"
#include "modules/discovery/slp/ZRSLPPacket.h"

#include <array>
#include <optional>
#include <utility>

namespace zrcm {
namespace {

constexpr std::pair<std::string_view, ZRSLPAttrType> kTypes[] = {
    {"Boolean", ZRSLPAttrType::Boolean},         {"Integer", ZRSLPAttrType::Integer},
    {"String", ZRSLPAttrType::String},           {"Opaque", ZRSLPAttrType::Opaque},
    {"HexUInt32LE", ZRSLPAttrType::HexUInt32LE}, {"HexUInt32BE", ZRSLPAttrType::HexUInt32BE},
};

// An escape is a backslash and two hex digits. An opaque value consists of them, and begins with "\FF".
constexpr uint8_t kEscape = '\\';
constexpr size_t kEscapeSize = 3;
constexpr uint8_t kOpaqueMarker = 0xFF;

std::optional<ZRBytes> Unescape(ZRBytesView text)
{
    ZRBytes bytes;
    for (CZRByteReader reader(text); !reader.AtEnd();) {
        uint8_t byte = reader.ReadU8();
        if (byte == kEscape) {
            const auto high = ZRHexDigitValue(reader.Read<char>());
            const auto low = ZRHexDigitValue(reader.Read<char>());
            if (!high || !low)
                return std::nullopt;
            byte = static_cast<uint8_t>(*high << 4 | *low);
        }
        bytes.push_back(byte);
    }
    return bytes;
}

void StoreOpaque(ZRBytesView text, CZRVariant& value)
{
    const ZRBytes bytes = Unescape(text).value_or(ZRBytes());
    const bool onlyEscapes = bytes.size() * kEscapeSize == text.size();
    if (onlyEscapes && !bytes.empty() && bytes.front() == kOpaqueMarker)
        value.SetBinary(ZRBytesView(bytes).subspan(1));
}

// Fewer than four bytes are filled up at the end, whatever the order.
uint32_t FromHex(const CZRString& text, ZRByteOrder order)
{
    std::array<uint8_t, sizeof(uint32_t)> bytes{};
    text.HexToBinary(bytes);
    return CZRByteReader(bytes).ReadU32(order);
}

} // namespace

void CZRSLPAttr::Load(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kSLPModule, element, "name");
    m_propertyPath = ZRRequireAttribute(kSLPModule, element, "propertyPath");
    const CZRString& typeName = ZRRequireAttribute(kSLPModule, element, "type");
    for (const auto& [name, type] : kTypes) {
        if (typeName == name)
            m_type = type;
    }
}

void CZRSLPAttr::Store(const CZRString& text, CZRVariant& value) const
{
    switch (GetType()) {
    case ZRSLPAttrType::Boolean: value.SetBool(ZREqualsNoCase(text, "true")); break;
    case ZRSLPAttrType::Integer: value.SetLong(text.ToInt()); break;
    case ZRSLPAttrType::String:
        if (const std::optional<ZRBytes> bytes = Unescape(text.Bytes()))
            value.SetString(ZRAsText(*bytes), ZREncoding::Utf8);
        break;
    case ZRSLPAttrType::Opaque: StoreOpaque(text.Bytes(), value); break;
    case ZRSLPAttrType::HexUInt32LE: value.SetULong(FromHex(text, ZRByteOrder::Little)); break;
    case ZRSLPAttrType::HexUInt32BE: value.SetULong(FromHex(text, ZRByteOrder::Big)); break;
    case ZRSLPAttrType::Unknown: break;
    }
}

void CZRSLPAttrRply::Load(const CZRXmlElement& element)
{
    for (const CZRXmlElement& child : element.ChildElements("Attr")) {
        const CZRSLPAttr attr = CreateAttr(child);
        m_attrs.insert_or_assign(attr.GetName(), attr);
    }
}

CZRSLPAttr CZRSLPAttrRply::CreateAttr(const CZRXmlElement& element)
{
    CZRSLPAttr attr;
    attr.Load(element);
    return attr;
}

const CZRSLPAttr* CZRSLPAttrRply::FindAttr(std::string_view name) const
{
    const auto found = m_attrs.find(name);
    return found == m_attrs.end() ? nullptr : &found->second;
}

} // namespace zrcm
