#include "modules/transport/local/ZRLocalFieldList.h"

#include "foundation/error/ZROperation.h"
#include "modules/transport/local/ZRLocalCommandData.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "xml/ZRXmlElement.h"

#include <utility>

namespace zrcm {

void CZRLocalFieldList::Analyzes(const CZRXmlElement& element)
{
    m_table = element.GetAttributeBool("table");
    for (const CZRXmlElement& child : element.ChildElements("Field"))
        m_fields.emplace_back().Analyzes(child);
}

CZRLocalCommandData CZRLocalFieldList::Encode(CZRProperty& root) const
{
    CZRLocalCommandData command;
    if (m_table)
        return command;

    size_t total = 0;
    for (const CZRLocalField& field : m_fields)
        total += field.getSize(root);
    if (!std::in_range<int32_t>(total))
        ZRRaise<EZRMemoryAllocException>(kLocalModule);
    if (total > 0)
        command.Allocate(static_cast<int32_t>(total));

    size_t position = 0;
    for (const CZRLocalField& field : m_fields)
        field.Encode(command, root, position);
    return command;
}

void CZRLocalFieldList::Decode(const CZRLocalCommandData& reply, CZRProperty& root, uint32_t rowCount) const
{
    size_t position = 0;
    if (!m_table) {
        decodeRow(reply, root, position, std::nullopt);
        return;
    }
    // The count may come from the network, so it is the reply's bytes that bound the rows.
    for (uint32_t row = 1; row <= rowCount && position < reply.GetSize(); ++row) {
        const size_t start = position;
        decodeRow(reply, root, position, row);
        if (position == start)
            break;
    }
}

void CZRLocalFieldList::decodeRow(const CZRLocalCommandData& reply, CZRProperty& root, size_t& position,
                                  std::optional<uint32_t> row) const
{
    for (const CZRLocalField& field : m_fields)
        field.Decode(reply, root, position, row);
}

} // namespace zrcm
