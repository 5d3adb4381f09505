#include "framework/controller/ZRConstantTable.h"

#include <utility>

namespace zrcm {

std::string CZRConstantTable::MakeKey(std::string_view name, std::string_view moduleName,
                                      std::string_view instanceKey)
{
    std::string key;
    if (!instanceKey.empty())
        key.append("_ins_.").append(instanceKey);
    else if (!moduleName.empty())
        key.append("_mod_.").append(moduleName);
    else
        key.append("_com_..");
    key.append(".").append(name);
    return key;
}

void CZRConstantTable::Define(std::string key, std::string_view value)
{
    m_defined.insert_or_assign(std::move(key), CZRString(value));
}

void CZRConstantTable::Set(std::string key, std::optional<std::string_view> value)
{
    if (value)
        m_runTime.insert_or_assign(std::move(key), CZRString(*value));
    else
        m_runTime.erase(key);
}

std::optional<CZRString> CZRConstantTable::Find(std::string_view key) const
{
    for (const Table* pTable : {&m_runTime, &m_defined}) {
        if (const auto entry = pTable->find(key); entry != pTable->end())
            return entry->second;
    }
    return std::nullopt;
}

void CZRConstantTable::Clear()
{
    m_defined.clear();
    m_runTime.clear();
}

} // namespace zrcm
