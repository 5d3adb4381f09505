#include "framework/callback/ZRCallbackInfo.h"

#include "framework/callback/ZRListeners.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/module/ZRModuleInstance.h"

namespace zrcm {
namespace {

using Notification = void (IZRFunctionListener::*)(CZRCMApi*, CZRModuleInstance*, CZRTarget*,
                                                   CZRCallbackInfo&);

// Null for the kinds that are not meant for the function listener.
Notification NotificationOf(ZRCallbackKind kind)
{
    switch (kind) {
    case ZRCallbackKind::Probe: return &IZRFunctionListener::OnProbe;
    case ZRCallbackKind::Done: return &IZRFunctionListener::OnDone;
    case ZRCallbackKind::Stop: return &IZRFunctionListener::OnStop;
    case ZRCallbackKind::Timeout: return &IZRFunctionListener::OnTimeout;
    case ZRCallbackKind::Exception: return &IZRFunctionListener::OnException;
    default: return nullptr;
    }
}

} // namespace

CZRCallbackInfo::CZRCallbackInfo(ZRCallbackKind kind, CZRModuleInstance* pInstance,
                                 const CZRModuleParamCollection* pParams, CZRTarget* pTarget)
{
    SetKind(kind);
    SetInstance(pInstance);
    SetParams(pParams);
    SetTarget(pTarget);
}

CZRCallbackInfo& CZRCallbackInfo::operator=(const CZRCallbackInfo& other)
{
    if (this != &other) {
        m_fields = other.m_fields;
        m_exception.reset();
    }
    return *this;
}

void CZRCallbackInfo::AdoptTarget(ZRTargetPtr target)
{
    SetTarget(target.get());
    m_adoptedTarget = std::move(target);
}

void CZRCallbackInfo::SetInstance(CZRModuleInstance* pInstance)
{
    m_fields.pInstance = pInstance;
    m_fields.moduleName = pInstance ? pInstance->GetModuleName() : CZRString();
    m_fields.instanceName = pInstance ? pInstance->GetName() : CZRString();
}

void CZRCallbackInfo::SetParams(const CZRModuleParamCollection* pParams)
{
    if (!pParams)
        return;
    m_fields.functionName = pParams->GetFunctionName();
    m_fields.packetListName = pParams->GetPacketListName();
    m_fields.pListener = pParams->GetListener();
    m_fields.pProgressListener = pParams->GetProgressListener();
    m_fields.pInstance = pParams->GetModuleInstance();
    if (const CZRModuleController* pController = pParams->GetController())
        m_fields.pApi = pController->GetApi();
}

void CZRCallbackInfo::SetUserCallback(ZRCM_USER_CALLBACK pCallback, int32_t callbackId, void* pCallbackParam)
{
    m_fields.pCallback = pCallback;
    m_fields.callbackId = callbackId;
    m_fields.pCallbackParam = pCallbackParam;
}

void CZRCallbackInfo::Invoke()
{
    const Notification notify = NotificationOf(GetKind());
    if (notify && GetListener())
        (GetListener()->*notify)(GetApi(), GetInstance(),
                                 m_adoptedTarget ? m_adoptedTarget.release() : GetTarget(), *this);
    else if (GetKind() == ZRCallbackKind::Progress && GetProgressListener())
        GetProgressListener()->OnProgress(GetApi(), GetInstance(), GetTarget(), *this);
    else if (GetKind() == ZRCallbackKind::User && m_fields.pCallback)
        m_fields.pCallback(m_fields.callbackId, m_fields.pCallbackParam, this);
}

} // namespace zrcm
