#include "mibproxy/writer/ZRMIBTableWriter.h"

#include "foundation/error/ZROperation.h"
#include "framework/model/ZRProperty.h"

namespace zrcm {
namespace {

CZRProperty& Create(CZRProperty& parent, std::string_view path)
{
    CZRProperty* pProperty = parent.GetProperty(path, true);
    if (!pProperty)
        ZRRaise<EZRInvalidParamException>(kFrameworkModule);
    return *pProperty;
}

void SetPropertyValue(CZRProperty& property, const ZR_MIB_VALUE& value)
{
    using enum ZR_MIB_VALUE::Type;
    if (value.type == Integer)
        property.SetLong(static_cast<int32_t>(value.number));
    else if (value.type == Counter)
        property.SetUInt64(value.number);
    else if (value.type == ObjectIdentifier || value.text.empty())
        property.SetString(value.text);
    else // callers get the terminator with the octets
        property.SetBinary(ZRAsBytes(value.text + '\0'));
}

} // namespace

void CZRMIBTableWriter::WriteValue(std::string_view path, const ZR_MIB_VALUE& value)
{
    if (value.hasValue)
        SetPropertyValue(Create(m_root, path), value);
    else if (CZRProperty* pOld = m_root.GetProperty(path); pOld && m_emptiesTheRest)
        pOld->SetEmpty();
}

// A column is written down to its last value, and a gap above that reads as zero or as the empty text.
void CZRMIBTableWriter::WriteRows(std::string_view path, std::span<const ZRMIBRow> rows,
                                  const ZRMIBRow& layout)
{
    for (size_t column = 0; column < layout.size(); ++column) {
        const std::string_view name = layout[column].column;
        size_t count = rows.size();
        while (count > 0 && !rows[count - 1][column].value.hasValue)
            --count;
        for (size_t row = 0; row < count; ++row)
            SetPropertyValue(Create(Create(Create(m_root, path), std::to_string(row + 1)), name),
                             rows[row][column].value);
        if (m_emptiesTheRest)
            EmptyColumnFrom(path, name, count + 1);
    }
}

void CZRMIBTableWriter::EmptyColumnFrom(std::string_view path, std::string_view column, size_t firstRow)
{
    const CZRProperty* pTable = m_root.GetProperty(path);
    if (!pTable)
        return;
    for (const CZRProperty* pRow : *pTable) {
        if (CZRProperty* pOld = pRow->FindChild(column); pOld && pRow->GetName().ToUInt() >= firstRow)
            pOld->SetEmpty();
    }
}

} // namespace zrcm
