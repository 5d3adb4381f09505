#pragma once

#include "foundation/text/ZRString.h"
#include "framework/module/ZRFieldCoding.h"

#include <cstdint>
#include <optional>

namespace zrcm {

class CZRLocalCommandData;
class CZRProperty;
class CZRXmlElement;

// One `Field` element, which binds a typed value in a command or reply to a property. The caller holds the
// lock of the target whose `root` property it passes.
class CZRLocalField
{
public:
    void Analyzes(const CZRXmlElement& element);

    const CZRString& GetName() const { return m_name; }
    const CZRString& GetPropertyPath() const { return m_propertyPath; }
    // The path before and after its last dot.
    CZRString GetParentPath() const;
    CZRString GetPropertyName() const;
    ZRFieldCoding GetType() const { return m_type; }
    size_t GetSize() const { return m_size; }

    // How far `Encode` moves the position.
    size_t getSize(CZRProperty& root) const;

    // Writes the value without any length prefix, although a reply has one. A missing property writes
    // nothing, but its place is kept.
    void Encode(CZRLocalCommandData& command, CZRProperty& root, size_t& position) const;
    // Creates the property; in a table, as the child that is named for the row. Past the end of the reply it
    // gets the default value, if there is one.
    void Decode(const CZRLocalCommandData& reply, CZRProperty& root, size_t& position,
                std::optional<uint32_t> row = {}) const;

private:
    ZRBytes encodeValue(const CZRProperty& property) const;
    size_t getEncodedSize(const ZRBytes& value) const;

    CZRString m_name;
    CZRString m_propertyPath;
    CZRString m_defaultValue;
    ZRFieldCoding m_type{};
    size_t m_size = 0;
};

} // namespace zrcm
