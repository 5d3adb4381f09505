#include "framework/module/ZRModuleParam.h"

#include "framework/module/ZRModuleInstance.h"

#include <memory>

namespace zrcm {

CZRModuleParamCollection& CZRModuleParamCollection::operator=(const CZRModuleParamCollection& source)
{
    if (this != &source)
        Copy(source);
    return *this;
}

CZRModuleParamCollection::~CZRModuleParamCollection()
{
    RemoveAll();
}

void CZRModuleParamCollection::Copy(const CZRModuleParamCollection& source)
{
    TZRStringKeyCollection::Copy(source);
    m_context = source.m_context;
}

CZRModuleParam* CZRModuleParamCollection::Find(std::string_view name) const
{
    CZRModuleParam* pParam = TZRStringKeyCollection::Find(name);
    if (!pParam && m_owner)
        pParam = FindInScope(m_owner->GetName(), name);
    if (!pParam && m_owner)
        pParam = FindInScope(m_owner->GetModuleName(), name);
    return pParam;
}

CZRModuleParam* CZRModuleParamCollection::GetParam(std::string_view name, bool create)
{
    CZRModuleParam* pParam = Find(name);
    return !pParam && create ? Create(name) : pParam;
}

CZRModuleParam* CZRModuleParamCollection::FindInScope(std::string_view scope, std::string_view name) const
{
    return TZRStringKeyCollection::Find(CZRString(scope) + "." + name);
}

CZRModuleParam* CZRModuleParamCollection::NewElement(std::string_view key)
{
    auto param = std::make_unique<CZRModuleParam>();
    param->SetName(key);
    return param.release();
}

} // namespace zrcm
