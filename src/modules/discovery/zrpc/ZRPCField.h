#pragma once

#include "foundation/text/ZRString.h"
#include "framework/module/ZRFieldCoding.h"

#include <cstddef>
#include <vector>

namespace zrcm {

class CZRPC;
class CZRPCField;
class CZRPCFunction;
class CZRPCPacket;
class CZRProperty;
class CZRTarget;
class CZRXmlElement;

// What fields are written from or read into. The caller holds the target's lock.
struct ZRPCFieldScope
{
    const CZRPC& zrpc;
    const CZRPCFunction& function;
    // Without a target, absent values are written and nothing is stored.
    CZRTarget* pTarget = nullptr;
    // The group's row at which paths start; null for the target's root.
    CZRProperty* pParent = nullptr;
};

// The "Field" children of an element, in order. A position counts from the start of the datagram, and each
// field moves it on. What does not fit the datagram raises `EZRInvalidParamException`.
class CZRPCFieldList
{
public:
    void Load(const CZRXmlElement& element);

    // Returns whether any of the properties is marked as modified.
    bool MakePacket(const ZRPCFieldScope& scope, CZRPCPacket& packet, size_t& position) const;
    void ExpandPacket(const ZRPCFieldScope& scope, const CZRPCPacket& packet, size_t& position) const;

    const std::vector<CZRPCField>& GetFields() const { return m_fields; }

private:
    std::vector<CZRPCField> m_fields;
};

enum class ZRPCFieldType : uint32_t {
    Byte,
    ByteArray,
    NullByteArray,
    VarByteArray,
    VarByteArrayBytePrefix,
    String,
    NullString,
    VarString,
    VarStringBytePrefix,
    LengthString,
    IPV4Address,
    MACAddress,
    ULong,
    UShort,
    LEUShort,
    Password,
    CipherKey,
    WEPKeyInfo,
    Unknown,
};

// A "Field" element, which ties a value in the data to a property. One that has fields of its own is a group:
// they repeat as often as its value says, or up to a terminator, with a child property for each row.
class CZRPCField
{
public:
    // Raises `EZRDefineFormatException` without a name or a usable size.
    void Load(const CZRXmlElement& element);

    // As the list's operations, in ZRPCFieldWrite.cpp and ZRPCFieldRead.cpp.
    bool MakePacket(const ZRPCFieldScope& scope, CZRPCPacket& packet, size_t& position) const;
    void ExpandPacket(const ZRPCFieldScope& scope, const CZRPCPacket& packet, size_t& position) const;

    ZRPCFieldType GetType() const { return m_type; }
    size_t GetSize() const { return m_size; }
    // Moves the position to the field's "offset", if it has one.
    void Place(size_t& position) const;

private:
    static constexpr uint8_t kTerminatorByte = 0xFF;

    // Returns the type's default size, which is negative when it has none.
    int32_t parseType(std::string_view word);
    bool isGroup() const { return !m_subFields.GetFields().empty(); }
    CZRProperty* bind(const ZRPCFieldScope& scope, bool create) const;

    // These two return how far the position moves.
    size_t makeValue(const ZRPCFieldScope& scope, const CZRProperty* pProperty, CZRPCPacket& packet,
                     size_t position) const;
    size_t expandValue(ZRBytesView data, CZRVariant& value) const;

    static ZRBytes encodePassword(const ZRPCFieldScope& scope);
    bool makeRows(ZRPCFieldScope scope, const CZRProperty& group, CZRPCPacket& packet,
                  size_t& position) const;

    void storeDefault(CZRVariant& value) const;
    uint32_t getRowCount(const CZRVariant& value) const;
    void expandRows(ZRPCFieldScope scope, CZRProperty* pGroup, const CZRVariant& value,
                    const CZRPCPacket& packet, size_t& position) const;

    CZRString m_name;
    CZRString m_propertyPath;
    CZRString m_defaultValue;
    ZRPCFieldType m_type = ZRPCFieldType::Unknown;
    ZRFieldCoding m_coding{ZRFieldKind::Bytes};
    // Within the data, if above 0.
    int32_t m_offset = -1;
    size_t m_size = 0;
    // 0 for a group that is counted.
    size_t m_terminatorSize = 0;
    CZRPCFieldList m_subFields;
};

} // namespace zrcm
