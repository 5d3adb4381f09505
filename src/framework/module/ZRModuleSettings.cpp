#include "framework/module/ZRModuleSettings.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/module/ZRModuleInstance.h"

namespace zrcm {

CZRString CZRModuleSettings::GetText(std::string_view name, std::string_view fallback) const
{
    const CZRString constant = GetConstText(name, fallback);
    const CZRModuleParam* pParam = m_instance.GetParams().Find(name);
    return pParam ? pParam->ToString(constant) : constant;
}

int32_t CZRModuleSettings::GetInt(std::string_view name, int32_t fallback) const
{
    const int32_t constant = GetConstInt(name, fallback);
    const CZRModuleParam* pParam = m_instance.GetParams().Find(name);
    return pParam ? pParam->ToLong(constant) : constant;
}

bool CZRModuleSettings::GetBool(std::string_view name, bool fallback) const
{
    const bool constant = GetConstBool(name, fallback);
    const CZRModuleParam* pParam = m_instance.GetParams().Find(name);
    return pParam ? pParam->ToBool(constant) : constant;
}

std::optional<CZRString> CZRModuleSettings::FindConst(std::string_view name) const
{
    return m_instance.GetParams().GetController()->GetConst(name, m_instance.GetModuleName(),
                                                            m_instance.GetName());
}

CZRString CZRModuleSettings::GetConstText(std::string_view name, std::string_view fallback) const
{
    return FindConst(name).value_or(CZRString(fallback));
}

int32_t CZRModuleSettings::GetConstInt(std::string_view name, int32_t fallback) const
{
    return GetConstText(name).ToInt(fallback);
}

bool CZRModuleSettings::GetConstBool(std::string_view name, bool fallback) const
{
    return GetConstText(name).ToBool(fallback);
}

CZRString ZRGetPacketListName(const CZRModuleParamCollection& params)
{
    const CZRModuleParam* pParam = params.Find("packetListName");
    const CZRString name = pParam ? pParam->ToString() : CZRString();
    return name.IsEmpty() ? params.GetMethodName() : name;
}

} // namespace zrcm
