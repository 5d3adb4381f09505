#include "modules/snmp/transfer/ZRSNMPReading.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "modules/snmp/ZRSNMPErrors.h"
#include "modules/snmp/definitions/ZRSNMPDefinitions.h"
#include "modules/snmp/definitions/ZRSNMPPDU.h"

#include <algorithm>
#include <vector>

namespace zrcm {
namespace {

std::string JoinPath(std::string_view first, std::string_view second)
{
    std::string path(first);
    if (!path.empty() && !second.empty())
        path += '.';
    return path.append(second);
}

// Setting the value through its setters leaves the modified mark alone where the value stays the same.
void Assign(CZRProperty* pProperty, const CZRVariant& value)
{
    if (pProperty)
        pProperty->Copy(value, false);
}

// Only the value goes: the node stays, so that whoever watches it finds it marked as changed.
void Empty(CZRProperty* pProperty)
{
    if (pProperty)
        pProperty->SetEmpty();
}

// Where a definition stores its value: a property of its own, or a cell of a column. A definition without
// the path it needs stores nothing.
bool IsScalar(const CZRSNMPOID& definition)
{
    return !definition.IsTable() && !definition.GetPropertyPath().IsEmpty();
}

bool IsColumn(const CZRSNMPOID& definition)
{
    return definition.IsTable() && !definition.GetParentPropertyPath().IsEmpty();
}

bool IsReadOrHoldsRead(std::string_view index, const std::map<std::string, CZRVariant, std::less<>>& rows)
{
    if (rows.contains(index))
        return true;
    const std::string below = std::string(index) + '.';
    const auto next = rows.lower_bound(below);
    return next != rows.end() && next->first.starts_with(below);
}

// The rows of a table are its numbered children, one level for each arc of an index. A cell that was not
// read is emptied, and a row goes with its last value, or those of a device that numbers its alerts ever
// onwards would pile up.
struct UnreadRows
{
    const std::string& table;
    const std::string& cell;
    const std::map<std::string, CZRVariant, std::less<>>& rows;
    const CZRExchangeRecord& record;

    void Clear(CZRProperty& node, const std::string& prefix) const
    {
        std::vector<CZRString> emptyRows;
        for (CZRProperty* pRow : node) {
            if (!pRow->GetName().IsNumeric())
                continue;
            const std::string index = prefix + pRow->GetName().GetBuffer();
            if (IsReadOrHoldsRead(index, rows)) {
                Clear(*pRow, index + '.');
                continue;
            }
            if (!record.IsWritten(JoinPath(JoinPath(table, index), cell)))
                Empty(cell.empty() ? pRow : pRow->GetProperty(cell));
            Clear(*pRow, index + '.');
            if (pRow->IsEmpty())
                emptyRows.push_back(pRow->GetName());
        }
        for (const CZRString& name : emptyRows)
            node.RemoveChild(name);
    }
};

} // namespace

void CZRSNMPReading::Name(const CZRSNMPPDU& pdu, const CZRSNMPDefinitions& definitions)
{
    if (pdu.GetType() == ZRSNMP_REQUEST_PDU_TYPE::Set)
        return;
    for (const CZRString& name : pdu.GetOIDNames()) {
        const CZRSNMPOID* pOID = definitions.FindOID(name);
        if (!pOID)
            continue;
        const std::string path(pOID->GetPropertyPath().View());
        if (IsScalar(*pOID))
            m_scalars.try_emplace(path);
        else if (IsColumn(*pOID))
            m_columns.try_emplace({std::string(pOID->GetParentPropertyPath().View()), path});
    }
}

CZRVariant* CZRSNMPReading::Store(const CZRSNMPOID& definition, std::string_view index)
{
    const std::string path(definition.GetPropertyPath().View());
    const std::string table(definition.GetParentPropertyPath().View());
    CZRVariant* pValue = nullptr;
    if (IsScalar(definition)) {
        pValue = &m_scalars[path].emplace();
    } else if (IsColumn(definition)) {
        pValue = &m_columns[{table, path}][std::string(index)];
        *pValue = CZRVariant();
    }
    if (!pValue)
        return nullptr;

    if (const std::string_view stamp = definition.GetTimeStumpPath().View(); !stamp.empty())
        m_stamps[std::string(stamp)].SetNow();
    return pValue;
}

void CZRSNMPReading::NoteRefusal(int32_t status)
{
    if (!m_refusal)
        m_refusal = status;
}

void CZRSNMPReading::RaiseIfRefusedWhole(CZRTarget& target) const
{
    if (!m_refusal)
        return;
    const CZRTargetLock lock(target);
    const CZRExchangeRecord& record = target.GetExchangeRecord();
    const bool showsOwn =
        std::ranges::any_of(m_scalars, [&](const auto& scalar) { return record.IsShown(scalar.first); }) ||
        std::ranges::any_of(m_columns, [&](const auto& column) {
            return record.IsShownColumn(column.first.first, column.first.second);
        });
    const auto readShown = [&](const auto& scalar) {
        const auto& [path, value] = scalar;
        return value && !value->IsEmpty() && (!showsOwn || record.IsShown(path));
    };
    const auto readShownColumn = [&](const auto& column) {
        const auto& [names, rows] = column;
        return !rows.empty() && (!showsOwn || record.IsShownColumn(names.first, names.second));
    };
    const bool anotherRead = showsOwn ? record.HasWrittenShown() : record.HasWritten();
    if (!anotherRead && std::ranges::none_of(m_scalars, readShown) &&
        std::ranges::none_of(m_columns, readShownColumn))
        ZRRaiseSNMPError(kSnmpModule, *m_refusal);
}

void CZRSNMPReading::Commit(CZRTarget& target) const
{
    const CZRTargetLock lock(target);
    CZRExchangeRecord& record = target.GetExchangeRecord();
    CZRProperty& root = target.GetProperties();
    for (const auto& [path, value] : m_scalars) {
        if (value)
            Assign(root.GetProperty(path, true), *value);
        else if (!record.IsWritten(path))
            Empty(root.GetProperty(path));
        record.NoteAnswered(path);
    }
    for (const auto& [column, rows] : m_columns) {
        CommitColumn(root, column, rows, record);
        record.NoteAnsweredColumn(column.first, column.second);
    }
    for (const auto& [path, time] : m_stamps) {
        if (CZRProperty* pStamp = root.GetProperty(path, true))
            pStamp->SetDateTime(time);
    }
}

void CZRSNMPReading::CommitColumn(CZRProperty& root, const Column& column, const Rows& rows,
                                  const CZRExchangeRecord& record)
{
    const auto& [table, cell] = column;
    CZRProperty* pTable = root.GetProperty(table, !rows.empty());
    if (!pTable)
        return;
    for (const auto& [index, value] : rows)
        Assign(pTable->GetProperty(JoinPath(index, cell), true), value);
    UnreadRows{table, cell, rows, record}.Clear(*pTable, {});
}

} // namespace zrcm
