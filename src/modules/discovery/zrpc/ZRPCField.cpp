#include "modules/discovery/zrpc/ZRPCField.h"

#include "foundation/error/ZROperation.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "modules/discovery/zrpc/ZRPCFunction.h"
#include "modules/discovery/zrpc/ZRPCPacket.h"
#include "xml/ZRXmlElement.h"

namespace zrcm {
namespace {

using Type = ZRPCFieldType;
using Kind = ZRFieldKind;
using Framing = ZRFieldFraming;

constexpr int32_t kSizeRequired = -1;

struct TypeRow
{
    std::string_view word;
    Type type;
    int32_t defaultSize;
    ZRFieldCoding coding;
};

constexpr TypeRow kTypes[] = {
    {"Byte", Type::Byte, 1, {Kind::Byte}},
    {"ByteArray", Type::ByteArray, kSizeRequired, {Kind::Bytes}},
    {"NullByteArray", Type::NullByteArray, 1, {Kind::Bytes, Framing::NullTerminated}},
    {"VarByteArray", Type::VarByteArray, 2, {Kind::Bytes, Framing::WordPrefix}},
    {"VarByteArrayBytePrefix", Type::VarByteArrayBytePrefix, 1, {Kind::Bytes, Framing::BytePrefix}},
    {"String", Type::String, kSizeRequired, {Kind::Text}},
    {"NullString", Type::NullString, 1, {Kind::Text, Framing::NullTerminated}},
    {"VarString", Type::VarString, 2, {Kind::Text, Framing::WordPrefix}},
    {"VarStringBytePrefix", Type::VarStringBytePrefix, 1, {Kind::Text, Framing::BytePrefix}},
    {"LengthString", Type::LengthString, 2, {Kind::Text, Framing::InclusivePrefix}},
    {"IPV4Address", Type::IPV4Address, 4, {Kind::Bytes}},
    {"MACAddress", Type::MACAddress, 6, {Kind::Bytes}},
    {"ULong", Type::ULong, 4, {Kind::ULong}},
    {"UShort", Type::UShort, 2, {Kind::UShort}},
    {"LEUShort", Type::LEUShort, 2, {Kind::LEUShort}},
    {"Password", Type::Password, 0, {Kind::Bytes, Framing::WordPrefix}},
    {"CipherKey", Type::CipherKey, 0, {Kind::Bytes, Framing::WordPrefix}},
    {"WEPKeyInfo", Type::WEPKeyInfo, 0, {Kind::Bytes}},
};

size_t TerminatorSize(std::string_view text)
{
    if (ZREqualsNoCase(text, "FF"))
        return 1;
    return ZREqualsNoCase(text, "FFFF") ? 2 : 0;
}

} // namespace

void CZRPCFieldList::Load(const CZRXmlElement& element)
{
    for (const CZRXmlElement& field : element.ChildElements("Field"))
        m_fields.emplace_back().Load(field);
}

bool CZRPCFieldList::MakePacket(const ZRPCFieldScope& scope, CZRPCPacket& packet, size_t& position) const
{
    bool modified = false;
    for (const CZRPCField& field : m_fields)
        modified |= field.MakePacket(scope, packet, position);
    return modified;
}

void CZRPCFieldList::ExpandPacket(const ZRPCFieldScope& scope, const CZRPCPacket& packet,
                                  size_t& position) const
{
    for (const CZRPCField& field : m_fields)
        field.ExpandPacket(scope, packet, position);
}

void CZRPCField::Load(const CZRXmlElement& element)
{
    m_name = element.GetAttribute("name");
    if (m_name.IsEmpty())
        ZRRaise<EZRDefineFormatException>(kZRPCModule, element.GetTagName(), "name");
    const int32_t size = element.GetAttributeInt("size", parseType(element.GetAttribute("type")));
    if (size < 0)
        ZRRaise<EZRDefineFormatException>(kZRPCModule, element.GetTagName(), "size");

    m_size = static_cast<size_t>(size);
    m_offset = element.GetAttributeInt("offset", m_offset);
    m_propertyPath = element.GetAttribute("propertyPath");
    m_defaultValue = element.GetAttribute("defaultValue");
    m_terminatorSize = TerminatorSize(element.GetAttribute("terminate"));
    m_subFields.Load(element);
}

void CZRPCField::Place(size_t& position) const
{
    if (m_offset > 0)
        position = CZRPCPacket::kHeaderSize + static_cast<size_t>(m_offset);
}

int32_t CZRPCField::parseType(std::string_view word)
{
    for (const TypeRow& row : kTypes) {
        if (ZREqualsNoCase(word, row.word)) {
            m_type = row.type;
            m_coding = row.coding;
            return row.defaultSize;
        }
    }
    return 0;
}

CZRProperty* CZRPCField::bind(const ZRPCFieldScope& scope, bool create) const
{
    if (!scope.pTarget)
        return nullptr;
    const std::string_view path = scope.function.GetFieldPropertyPath(m_name);
    CZRProperty& base = scope.pParent ? *scope.pParent : scope.pTarget->GetProperties();
    return base.GetProperty(path.empty() ? m_propertyPath.View() : path, create);
}

} // namespace zrcm
