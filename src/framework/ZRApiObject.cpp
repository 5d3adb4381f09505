#include "framework/ZRApiObject.h"

#include "framework/ZRCMApi.h"

namespace zrcm {

CZRApiObject& CZRApiObject::CopyApi(const CZRApiObject& other)
{
    m_api = other.m_api;
    return *this;
}

CZRModuleController* CZRApiObject::GetController() const
{
    return m_api ? &m_api->GetController() : nullptr;
}

CZRModuleController& CZRApiObject::RequireController() const
{
    if (!m_api)
        ZRRaise<EZRInvalidCallException>(kFrameworkModule);
    return m_api->GetController();
}

} // namespace zrcm
