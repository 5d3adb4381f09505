#pragma once

#include "mibproxy/writer/ZRMIBColumns.h"

#include <span>

namespace zrcm {

class CZRProperty;

// Writes values and tables into a property tree, which outlives the reply that they come from. A path
// that cannot be made raises EZRInvalidParamException.
class CZRMIBTableWriter
{
public:
    // With `emptiesTheRest`, whatever is given no value now loses the one that it had.
    CZRMIBTableWriter(CZRProperty& root, bool emptiesTheRest) : m_root(root), m_emptiesTheRest(emptiesTheRest)
    {}

    void WriteValue(std::string_view path, const ZR_MIB_VALUE& value);

    // Writes each row as "path.number.column", numbered from 1; `getColumns` makes a ZRMIBRow of one.
    template <class Row, class GetColumns>
    void WriteTable(std::string_view path, const std::vector<Row>& rows, GetColumns getColumns)
    {
        std::vector<ZRMIBRow> cells;
        cells.reserve(rows.size());
        for (const Row& row : rows)
            cells.push_back(getColumns(row));
        WriteRows(path, cells, getColumns(Row{}));
    }

    template <class Row>
    void WriteTable(std::string_view path, const std::vector<Row>& rows)
    {
        WriteTable(path, rows, [](const Row& row) { return GetColumns(row); });
    }

private:
    void WriteRows(std::string_view path, std::span<const ZRMIBRow> rows, const ZRMIBRow& layout);
    void EmptyColumnFrom(std::string_view path, std::string_view column, size_t firstRow);

    CZRProperty& m_root;
    bool m_emptiesTheRest;
};

} // namespace zrcm
