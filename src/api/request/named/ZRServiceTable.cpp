#include "api/request/named/ZRServiceTable.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "xml/ZRXmlDocument.h"

#include <algorithm>

namespace zrcm {
namespace {

std::string TextOf(const CZRXmlElement& element, std::string_view attribute)
{
    return std::string(element.GetAttribute(attribute).View());
}

std::optional<ZRInterfaceSearch> ReadInterfaceSearch(const CZRXmlElement& row)
{
    if (row.GetAttribute("ifbase").IsEmpty())
        return std::nullopt;
    return ZRInterfaceSearch{.table = TextOf(row, "ifbase"),
                             .firstRow = row.GetAttributeInt("ifidx"),
                             .endRow = row.GetAttributeInt("ifto"),
                             .keyColumn = TextOf(row, "ifname"),
                             .key = row.GetAttributeInt("ifequ"),
                             .valueColumn = TextOf(row, "ifvalue")};
}

ZRServiceRow ReadRow(const CZRXmlElement& row)
{
    return {.id = TextOf(row, "id"),
            .path = TextOf(row, "ptree"),
            .groupId = TextOf(row, "gid"),
            .listId = TextOf(row, "list"),
            .repetitionId = TextOf(row, "lid"),
            .repetitions = std::max(row.GetAttributeInt("max", 1), 1),
            .firstIndex = row.GetAttributeInt("start_idx"),
            .column = TextOf(row, "ptree2"),
            .search = ReadInterfaceSearch(row)};
}

ZRServicePtr ReadService(const CZRXmlElement& element)
{
    const CZRXmlElement* pFunction = element.GetFirstChildElement("FUNC");
    if (!pFunction || pFunction->GetAttribute("FuncName").IsEmpty())
        return nullptr;
    ZRService service{TextOf(element, "IFName"), TextOf(*pFunction, "FuncName")};
    for (const CZRXmlElement& row : element.ChildElements("TBL"))
        service.rows.push_back(ReadRow(row));
    return std::make_shared<const ZRService>(std::move(service));
}

std::string CellPath(const std::string& table, int64_t row, const std::string& column)
{
    return table + "." + std::to_string(row) + (column.empty() ? "" : "." + column);
}

// Anything but an integer counts as -1.
int32_t KeyOf(const CZRProperty* pCell)
{
    const ZRVariantType type = pCell ? pCell->GetType() : ZRVariantType::Empty;
    return type >= ZRVariantType::Byte && type <= ZRVariantType::UInt64 ? pCell->ToLong() : -1;
}

std::string FindInterfacePath(const ZRInterfaceSearch& search, CZRProperty& root)
{
    for (int32_t row = search.firstRow; row < search.endRow; ++row) {
        if (KeyOf(root.GetProperty(CellPath(search.table, row, search.keyColumn), true)) == search.key)
            return CellPath(search.table, row, search.valueColumn);
    }
    return {};
}

// A table may have single values beside its numbered rows. A row goes with its last value, or those of a
// device that numbers its alerts ever onwards would pile up.
void ClearColumn(CZRProperty& table, const ZRServiceRow& row, const CZRExchangeRecord& exchange)
{
    std::vector<CZRString> emptyRows;
    for (CZRProperty* pRow : table) {
        if (!pRow->GetName().IsNumeric())
            continue;
        CZRProperty* pCell = row.column.empty() ? pRow : pRow->GetProperty(row.column);
        const std::string cell =
            row.path + "." + pRow->GetName().GetBuffer() + (row.column.empty() ? "" : "." + row.column);
        if (pCell && !exchange.IsWritten(cell))
            pCell->Clear();
        if (pRow->IsEmpty())
            emptyRows.push_back(pRow->GetName());
    }
    for (const CZRString& name : emptyRows)
        table.RemoveChild(name);
}

} // namespace

std::string ZRService::GetPropertyPath(std::string_view fieldId, int32_t repetition, CZRProperty& root) const
{
    const auto row = std::ranges::find(rows, fieldId, &ZRServiceRow::id);
    if (row == rows.end())
        return {};
    if (row->IsListRow())
        return CellPath(row->path, int64_t{row->firstIndex} + repetition - 1, row->column);
    return row->search ? FindInterfacePath(*row->search, root) : row->path;
}

ZRShownFields ZRService::GetShownFields() const
{
    ZRShownFields shown;
    for (const ZRServiceRow& row : rows) {
        if (row.IsListRow())
            shown.columns.emplace(row.path, row.column);
        else if (row.search)
            shown.columns.emplace(row.search->table, row.search->valueColumn);
        else
            shown.properties.insert(row.path);
    }
    return shown;
}

void ZRService::ClearUnreadValues(CZRProperty& root, const CZRExchangeRecord& exchange) const
{
    for (const ZRServiceRow& row : rows) {
        if (row.search)
            continue;
        if (!row.IsListRow()) {
            CZRProperty* pValue = root.GetProperty(row.path);
            if (pValue && !exchange.IsAnswered(row.path) && !exchange.IsWritten(row.path))
                pValue->SetEmpty();
        } else if (!exchange.IsAnsweredColumn(row.path, row.column)) {
            if (CZRProperty* pTable = root.GetProperty(row.path))
                ClearColumn(*pTable, row, exchange);
        }
    }
}

CZRServiceTable::CZRServiceTable(const CZRXmlDocument* pDocument)
{
    const CZRXmlElement* pRoot = pDocument ? pDocument->GetDocumentElement() : nullptr;
    if (!pRoot)
        return;
    for (const CZRXmlElement& element : pRoot->ChildElements("SRV"))
        m_services.try_emplace(TextOf(element, "IFName"), ReadService(element));
}

ZRServicePtr CZRServiceTable::FindService(std::string_view id) const
{
    const auto entry = m_services.find(id);
    return entry != m_services.end() ? entry->second : nullptr;
}

} // namespace zrcm
