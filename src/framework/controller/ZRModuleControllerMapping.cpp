#include "framework/controller/ZRModuleController.h"

#include "xml/ZRXmlElement.h"

namespace zrcm {
namespace {

// The NAME of a value that reads "%NAME%".
std::optional<std::string_view> ReferencedName(std::string_view value)
{
    if (value.size() <= 2 || !value.starts_with('%') || !value.ends_with('%'))
        return std::nullopt;
    return value.substr(1, value.size() - 2);
}

void RequireName(std::string_view name)
{
    if (name.empty())
        ZRRaise<EZRInvalidParamException>(kFrameworkModule);
}

} // namespace

// An element that names a module which is not registered is skipped with all that it holds.
void CZRModuleController::LoadModuleMapping(std::string_view moduleName, CZRModInstanceInfo* pParent,
                                            const CZRXmlElement& element)
{
    for (const CZRXmlElement& child : element.ChildElements()) {
        const CZRString& tag = child.GetTagName();
        const CZRString& name = child.GetAttribute("name");
        if (tag == "Module" && GetModuleStaticLibrary(name))
            LoadModuleMapping(name, nullptr, child);
        else if (tag == "Instance" && pParent)
            LoadInstance(*pParent, child);
        else if (tag == "Const" && !name.IsEmpty())
            LoadConst(child, moduleName, pParent ? pParent->GetName().View() : std::string_view());
    }
}

void CZRModuleController::LoadInstance(CZRModInstanceInfo& parent, const CZRXmlElement& element)
{
    CZRModule* pModule = GetModuleStaticLibrary(element.GetAttribute("module"));
    if (!pModule)
        return;
    const CZRString& name = element.GetAttribute("name");
    CZRModInstanceInfo& info =
        *parent.Create(parent.GetName().IsEmpty() ? name : parent.GetName() + "." + name);
    info.SetShortName(name);
    m_instanceInfos.insert_or_assign(std::string(info.GetName()), &info);
    info.Load(element);
    info.SetModule(pModule);
    LoadModuleMapping(info.GetModuleName(), &info, element);
}

// A reference is resolved now, and so only against the common constants that precede it.
void CZRModuleController::LoadConst(const CZRXmlElement& element, std::string_view moduleName,
                                    std::string_view instanceKey)
{
    CZRString value = element.GetAttribute("value");
    if (const auto reference = ReferencedName(value))
        value = GetConst(*reference).value_or(value);
    CZRThreadLock lock(m_constantsLock);
    m_constants.Define(CZRConstantTable::MakeKey(element.GetAttribute("name"), moduleName, instanceKey),
                       value);
}

const CZRModInstanceInfo* CZRModuleController::FindInstanceInfo(std::string_view key) const
{
    const auto entry = m_instanceInfos.find(key);
    return entry == m_instanceInfos.end() ? nullptr : entry->second;
}

void CZRModuleController::SetConst(std::string_view name, std::optional<std::string_view> value,
                                   std::string_view moduleName, std::string_view instanceKey)
{
    ZROperation(kFrameworkModule, [&] {
        RequireName(name);
        CZRThreadLock lock(m_constantsLock);
        m_constants.Set(CZRConstantTable::MakeKey(name, moduleName, instanceKey), value);
    });
}

std::optional<CZRString> CZRModuleController::GetConst(std::string_view name, std::string_view moduleName,
                                                       std::string_view instanceKey) const
{
    RequireName(name);
    if (const CZRModInstanceInfo* pInfo = moduleName.empty() ? FindInstanceInfo(instanceKey) : nullptr)
        moduleName = pInfo->GetModuleName();

    CZRThreadLock lock(m_constantsLock);
    std::optional<CZRString> value;
    if (!instanceKey.empty())
        value = FindConst(name, {}, instanceKey);
    if (!value && !moduleName.empty())
        value = FindConst(name, moduleName, {});
    return value ? value : FindConst(name, {}, {});
}

std::optional<CZRString> CZRModuleController::FindConst(std::string_view name, std::string_view moduleName,
                                                        std::string_view instanceKey) const
{
    return m_constants.Find(CZRConstantTable::MakeKey(name, moduleName, instanceKey));
}

void CZRModuleController::EnableModule(std::string_view name, bool enable)
{
    SetEnabled(m_disabledModules, name, enable);
}

void CZRModuleController::EnableFunction(std::string_view name, bool enable)
{
    SetEnabled(m_disabledFunctions, name, enable);
}

void CZRModuleController::SetEnabled(NameSet& disabled, std::string_view name, bool enable)
{
    CZRThreadLock lock(m_constantsLock);
    if (enable)
        disabled.erase(std::string(name));
    else
        disabled.emplace(name);
}

bool CZRModuleController::IsEnabled(const CZRModInstanceInfo& info) const
{
    CZRThreadLock lock(m_constantsLock);
    return !m_disabledModules.contains(info.GetModuleName().View()) &&
           !m_disabledFunctions.contains(info.GetShortName().View()) &&
           !m_disabledFunctions.contains(info.GetName().View());
}

} // namespace zrcm
