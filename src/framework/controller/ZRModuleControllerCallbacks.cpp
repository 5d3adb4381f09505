#include "framework/controller/ZRModuleController.h"

#include "framework/callback/ZRListeners.h"

#include <utility>

namespace zrcm {

void CZRModuleController::PostCallbackProbe(CZRModuleInstance& instance,
                                            const CZRModuleParamCollection& params, CZRTarget* pTarget,
                                            bool bMarge)
{
    PostCallback(ZRCallbackKind::Probe, &instance, &params, pTarget,
                 [&](CZRCallbackInfo& record) { record.SetMarge(bMarge); });
}

void CZRModuleController::PostCallbackProbe(CZRModuleInstance& instance,
                                            const CZRModuleParamCollection& params, ZRTargetPtr target)
{
    PostCallback(ZRCallbackKind::Probe, &instance, &params, nullptr,
                 [&](CZRCallbackInfo& record) { record.AdoptTarget(std::move(target)); });
}

void CZRModuleController::PostCallbackDone(CZRModuleInstance& instance,
                                           const CZRModuleParamCollection& params, CZRTarget* pTarget)
{
    PostCallback(ZRCallbackKind::Done, &instance, &params, pTarget);
}

void CZRModuleController::PostCallbackStop(CZRModuleInstance& instance,
                                           const CZRModuleParamCollection& params, CZRTarget* pTarget)
{
    PostCallback(ZRCallbackKind::Stop, &instance, &params, pTarget);
}

void CZRModuleController::PostCallbackTimeout(CZRModuleInstance& instance,
                                              const CZRModuleParamCollection& params, CZRTarget* pTarget)
{
    PostCallback(ZRCallbackKind::Timeout, &instance, &params, pTarget);
}

void CZRModuleController::PostCallbackProgress(CZRModuleInstance& instance,
                                               const CZRModuleParamCollection& params, CZRTarget* pTarget,
                                               std::string_view eventCode, uint32_t progressValue)
{
    PostCallback(ZRCallbackKind::Progress, &instance, &params, pTarget, [&](CZRCallbackInfo& record) {
        record.SetEventCode(eventCode);
        record.SetProgressValue(progressValue);
    });
}

void CZRModuleController::PostCallbackException(CZRModuleInstance& instance,
                                                const CZRModuleParamCollection& params, CZRTarget* pTarget,
                                                ZRFailure exception)
{
    PostCallback(ZRCallbackKind::Exception, &instance, &params, pTarget,
                 [&](CZRCallbackInfo& record) { record.SetException(std::move(exception)); });
}

void CZRModuleController::PostCallbackUser(CZRModuleInstance* pInstance, CZRTarget* pTarget,
                                           ZRCM_USER_CALLBACK pCallback, int32_t callbackId,
                                           void* pCallbackParam, ZRFailure exception)
{
    PostCallback(ZRCallbackKind::User, pInstance, nullptr, pTarget, [&](CZRCallbackInfo& record) {
        record.SetUserCallback(pCallback, callbackId, pCallbackParam);
        record.SetException(std::move(exception));
    });
}

void CZRModuleController::PostCallbackUser(std::unique_ptr<CZRCallbackInfo> record)
{
    ZROperation(kFrameworkModule, [&] {
        if (!record)
            ZRRaise<EZRNullObjectException>(kFrameworkModule);
        m_callbacks.Post(std::move(record), nullptr);
    });
}

void CZRModuleController::PostCallback(ZRCallbackKind kind, CZRModuleInstance* pPoster,
                                       const CZRModuleParamCollection* pParams, CZRTarget* pTarget,
                                       const std::function<void(CZRCallbackInfo&)>& addDetails)
{
    ZROperation(kFrameworkModule, [&] {
        auto record = std::make_unique<CZRCallbackInfo>(kind, pPoster, pParams, pTarget);
        record->SetApi(GetApi());
        if (addDetails)
            addDetails(*record);
        m_callbacks.Post(std::move(record), pPoster);
    });
}

bool CZRModuleController::DispatchCallback(int32_t waitMs)
{
    return ZROperation(kFrameworkModule, [&] {
        return m_callbacks.DeliverOne(waitMs, [&](std::unique_ptr<CZRCallbackInfo> record) {
            if (m_customCallbacks)
                m_customCallbacks->Dispatch(std::move(record));
            else
                record->Invoke();
        });
    });
}

void CZRModuleController::RemoveCallbackInfo(CZRModuleInstance* pInstance, CZRTarget* pTarget,
                                             void* pCallbackParam)
{
    ZROperation(kFrameworkModule, [&] {
        m_callbacks.Withdraw({pInstance, pTarget, pCallbackParam});
        if (m_customCallbacks)
            m_customCallbacks->RemoveCallbackInfo(pInstance, pTarget, pCallbackParam);
    });
}

void CZRModuleController::UnlockCallbackInfo(CZRModuleInstance* pInstance, CZRTarget* pTarget,
                                             void* pCallbackParam)
{
    m_callbacks.Unblock({pInstance, pTarget, pCallbackParam});
}

} // namespace zrcm
