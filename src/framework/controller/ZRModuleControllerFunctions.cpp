#include "framework/controller/ZRModuleController.h"

#include "framework/controller/ZRCMScriptExtend.h"
#include "framework/model/ZRTarget.h"
#include "framework/module/ZRModuleInstance.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptParams.h"

namespace zrcm {
namespace {

void ApplyOptions(const ZRCallOptions& options, CZRModuleParamCollection& params)
{
    params.SetTargetList(options.pTargetList);
    params.SetStreamCollection(options.pStreamCollection);
    params.SetListener(options.pListener);
    params.SetProgressListener(options.pProgressListener);
    params.SetTemplateName(options.templateName.value_or(""));
    params.SetPacketListName(options.packetListName.value_or(params.GetFunctionName().View()));

    // Scripts and parent instances may redirect a call by changing these two.
    params.GetParam("packetListName", true)->SetString(params.GetPacketListName());
    if (options.templateName)
        params.GetParam("templateName", true)->SetString(params.GetTemplateName());
}

} // namespace

ZRInstancePtr CZRModuleController::ExecFunction(CZRTarget* pTarget, std::string_view functionName,
                                                const ZRCallOptions& options)
{
    return ZROperation(kFrameworkModule, [&] {
        ZRInstancePtr instance = BuildInstance(pTarget, functionName, options.pInitParams);
        if (!instance)
            ZRRaise<EZRNotExistException>(kFrameworkModule, functionName);
        ApplyOptions(options, instance->GetParams());
        Attach(*instance, pTarget);

        instance->CallMethod();
        // With a listener, the result belongs to the module's thread.
        if (!options.pListener) {
            if (options.pInitParams)
                options.pInitParams->GetResult().Assign(instance->GetParams().GetResult());
            DeleteModuleInstance(instance.release());
        }
        return instance;
    });
}

ZRInstancePtr CZRModuleController::CreateModuleInstance(CZRTarget* pTarget, std::string_view functionName,
                                                        const CZRModuleParamCollection* pInitParams)
{
    return ZROperation(kFrameworkModule, [&] {
        ZRInstancePtr instance = BuildInstance(pTarget, functionName, pInitParams);
        if (instance)
            Attach(*instance, pTarget);
        return instance;
    });
}

ZRInstancePtr CZRModuleController::BuildInstance(CZRTarget* pTarget, std::string_view functionName,
                                                 const CZRModuleParamCollection* pInitParams)
{
    const CZRModInstanceInfo* pInfo = m_functions.Find(functionName);
    if (!pInfo)
        ZRRaise<EZRNotExistException>(kFrameworkModule, functionName);

    const auto fill = [&](CZRModuleParamCollection& params) {
        if (pInitParams)
            params.Copy(*pInitParams);
        params.SetController(this);
        params.SetTarget(pTarget);
    };
    CZRModuleParamCollection creationParams;
    fill(creationParams);
    ZRInstancePtr instance(pInfo->CreateInstance(creationParams, nullptr));
    if (!instance)
        return nullptr;

    CZRModuleParamCollection& params = instance->GetParams();
    fill(params);
    params.SetInstance(instance.get());
    params.SetFunctionName(functionName);
    params.SetMethodName(pInfo->GetMethod());
    return instance;
}

// From here on another thread can stop the instance through its target, so it has to be complete.
void CZRModuleController::Attach(CZRModuleInstance& instance, CZRTarget* pTarget)
{
    instance.SetTarget(pTarget);
    if (pTarget)
        pTarget->AddInstance(instance);
}

// The lock keeps the target from detaching the instance, and so from being deleted, between the two steps.
void CZRModuleController::Detach(CZRModuleInstance& instance)
{
    CZRThreadLock lock(*this);
    if (CZRTarget* pTarget = instance.GetTarget())
        pTarget->RemoveInstance(instance);
    instance.SetTarget(nullptr);
}

void CZRModuleController::DeleteModuleInstance(CZRModuleInstance* pInstance)
{
    if (!pInstance)
        return;
    ZROperation(kFrameworkModule, [&] {
        const std::unique_ptr<CZRModuleInstance> instance(pInstance);
        CZRFirstFailure failures(kFrameworkModule);
        failures.Run([&] { RemoveCallbackInfo(pInstance, nullptr, nullptr); });
        // It stays attached until it has stopped, so that the target's release waits for the module threads.
        failures.Run([&] { instance->Stop(); });
        Detach(*instance);
        instance->WaitUntilUnpinned();
        failures.Run([&] { instance->Destroy(); });
        m_callbacks.Forget({.pInstance = pInstance});
        failures.RethrowIfFailed();
    });
}

uint32_t CZRModuleController::GetPacketCount(std::string_view functionName,
                                             std::string_view packetListName) const
{
    const CZRModInstanceInfo* pInfo = m_functions.Find(functionName);
    return pInfo ? pInfo->GetPacketCount(packetListName) : 0;
}

bool CZRModuleController::EvaluateScriptCondition(std::string_view scriptName, CZRModuleInstance* pInstance,
                                                  CZRModuleParamCollection* pParams,
                                                  const CZRScriptParams* pArgs)
{
    if (scriptName.empty())
        return true;
    const CZRScriptCollection& scripts = GetScriptCollection();
    const CZRScript* pScript = scripts.Find(scriptName);
    if (!pScript)
        return false;

    CZRCMScriptExtend extension(*this, pInstance, pParams ? pParams->GetTarget() : nullptr);
    CZRScriptParams frame;
    if (pArgs)
        frame.Assign(*pArgs);
    const ZRFailure failure =
        ZRTry(kFrameworkModule, [&] { pScript->Execute(frame, &scripts, &extension, nullptr); });
    return !failure && frame.GetReturnValue().ToBool();
}

} // namespace zrcm
