#include "modules/transport/local/ZRLocalField.h"

#include "framework/definitions/ZRDefineAttribute.h"
#include "framework/model/ZRProperty.h"
#include "modules/transport/local/ZRLocalCommandData.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "xml/ZRXmlElement.h"

#include <algorithm>
#include <string>

namespace zrcm {
namespace {

struct FieldType
{
    std::string_view word;
    ZRFieldCoding coding;
    int32_t presetSize;
};

constexpr int32_t kSizeRequired = -1;

constexpr FieldType kFieldTypes[] = {
    {"Byte", {ZRFieldKind::Byte}, 1},
    {"ByteArray", {ZRFieldKind::Bytes}, kSizeRequired},
    {"NullByteArray", {ZRFieldKind::Bytes, ZRFieldFraming::NullTerminated}, 1},
    {"VarByteArray", {ZRFieldKind::Bytes, ZRFieldFraming::WordPrefix}, 2},
    {"OctetString", {ZRFieldKind::Text}, kSizeRequired},
    {"NullString", {ZRFieldKind::Text, ZRFieldFraming::NullTerminated}, 1},
    {"VarString", {ZRFieldKind::Text, ZRFieldFraming::WordPrefix}, 2},
    {"LengthString", {ZRFieldKind::Text, ZRFieldFraming::InclusivePrefix}, 2},
    {"ULong", {ZRFieldKind::ULong}, 4},
    {"UShort", {ZRFieldKind::UShort}, 2},
    {"Integer", {ZRFieldKind::Integer}, 4},
};

const FieldType& parseType(const CZRXmlElement& element)
{
    for (const FieldType& type : kFieldTypes) {
        if (ZREqualsNoCase(type.word, element.GetAttribute("type")))
            return type;
    }
    ZRRejectAttribute(kLocalModule, element, "type");
}

bool IsInteger(ZRFieldKind kind)
{
    return kind != ZRFieldKind::Bytes && kind != ZRFieldKind::Text;
}

} // namespace

void CZRLocalField::Analyzes(const CZRXmlElement& element)
{
    m_name = ZRRequireAttribute(kLocalModule, element, "name");
    m_propertyPath = ZRRequireAttribute(kLocalModule, element, "propertyPath");
    if (m_propertyPath.ReverseFind('.') == 0)
        ZRRejectAttribute(kLocalModule, element, "propertyPath");

    const FieldType& type = parseType(element);
    const int32_t size = element.GetAttributeInt("size", type.presetSize);
    if (size < 0)
        ZRRejectAttribute(kLocalModule, element, "size");
    m_type = type.coding;
    m_size = static_cast<size_t>(size);
    m_defaultValue = element.GetAttribute("defaultValue");
}

CZRString CZRLocalField::GetParentPath() const
{
    return m_propertyPath.Mid(0, std::max(m_propertyPath.ReverseFind('.'), 0));
}

CZRString CZRLocalField::GetPropertyName() const
{
    return m_propertyPath.Mid(m_propertyPath.ReverseFind('.') + 1);
}

size_t CZRLocalField::getSize(CZRProperty& root) const
{
    const CZRProperty* pProperty = root.GetProperty(m_propertyPath);
    return pProperty ? getEncodedSize(encodeValue(*pProperty)) : m_size;
}

void CZRLocalField::Encode(CZRLocalCommandData& command, CZRProperty& root, size_t& position) const
{
    const CZRProperty* pProperty = root.GetProperty(m_propertyPath);
    if (!pProperty) {
        position += m_size;
        return;
    }
    const ZRBytes value = encodeValue(*pProperty);
    if (!value.empty())
        command.Write(static_cast<int32_t>(position), value);
    position += getEncodedSize(value);
}

void CZRLocalField::Decode(const CZRLocalCommandData& reply, CZRProperty& root, size_t& position,
                           std::optional<uint32_t> row) const
{
    const CZRString path = row ? m_propertyPath + "." + std::to_string(*row) : m_propertyPath;
    CZRProperty* pProperty = root.GetProperty(path, true);
    if (!pProperty)
        position += m_size;
    else if (position < reply.GetSize())
        position += ZRDecodeField(m_type, m_size, reply.Bytes().subspan(position), pProperty);
    else if (!m_defaultValue.IsEmpty())
        ZRStoreFieldDefault(m_type.kind, m_defaultValue, *pProperty);
}

// Short bytes or text are not padded, so as the last field they end the command early.
ZRBytes CZRLocalField::encodeValue(const CZRProperty& property) const
{
    ZRBytes value = ZRGetFieldBytes(m_type.kind, property);
    if (m_type.framing == ZRFieldFraming::NullTerminated)
        value.push_back(0);
    else if (m_type.framing == ZRFieldFraming::Fixed && (IsInteger(m_type.kind) || value.size() > m_size))
        value.resize(m_size);
    return value;
}

size_t CZRLocalField::getEncodedSize(const ZRBytes& value) const
{
    return m_type.framing == ZRFieldFraming::Fixed ? m_size : value.size();
}

} // namespace zrcm
