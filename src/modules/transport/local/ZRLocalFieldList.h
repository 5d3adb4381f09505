#pragma once

#include "modules/transport/local/ZRLocalField.h"

#include <vector>

namespace zrcm {

// The fields of a command or reply, in order. It does not change once it is read, so all calls share it.
class CZRLocalFieldList
{
public:
    void Analyzes(const CZRXmlElement& element);

    // A table repeats its fields for each row of a reply.
    bool IsTable() const { return m_table; }

    // The command ends with the last byte that a field wrote. That of a table is empty.
    CZRLocalCommandData Encode(CZRProperty& root) const;
    // A field that is cut short raises `EZRInvalidParamException`; those before it are stored by then.
    void Decode(const CZRLocalCommandData& reply, CZRProperty& root, uint32_t rowCount) const;

private:
    void decodeRow(const CZRLocalCommandData& reply, CZRProperty& root, size_t& position,
                   std::optional<uint32_t> row) const;

    std::vector<CZRLocalField> m_fields;
    bool m_table = false;
};

} // namespace zrcm
