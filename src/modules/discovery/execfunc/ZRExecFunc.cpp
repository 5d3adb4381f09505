#include "modules/discovery/execfunc/ZRExecFunc.h"

#include "framework/controller/ZRModuleController.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"

#include <utility>

namespace zrcm {
namespace {

constexpr ZR_CONST_STR kExecFuncModule = "ZRExecFunc";

uint32_t TraceId(const CZRModuleInstance& instance)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&instance));
}

void TraceCall(const CZRModuleInstance& instance, const CZRString& method,
               const ZRLocation& where = kExecFuncModule)
{
    CZRTrace::TraceFormat(where, "Instance=%08x, MethodName=%s", TraceId(instance), method.GetBuffer());
}

} // namespace

void CZRExecFunc::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kExecFuncModule, [&] {
        TraceCall(instance, params.GetMethodName());
        if (params.GetMethodName() != "ExecFunction")
            ZRRaise<EZRUnsupportedException>(kExecFuncModule, params.GetMethodName());
        ExecFunction(instance, params);
    });
}

void CZRExecFunc::ExecFunction(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    m_instance = &instance;
    m_params = &params;
    if (!params.GetListener())
        return OnThread();

    const std::lock_guard lock(m_startMutex);
    instance.RaiseIfStopped();
    StartWithData(nullptr);
}

// The children are stopped already, so the one at work ends soon and the others fail at once.
void CZRExecFunc::Stop(CZRModuleInstance& instance, CZRModuleParamCollection& /*params*/)
{
    ZROperation(kExecFuncModule, [&] {
        TraceCall(instance, instance.GetInstanceInfo().GetMethod());
        const std::lock_guard lock(m_startMutex);
        End();
    });
}

void CZRExecFunc::DestroyInstance(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/)
{
    End();
}

// Whatever goes wrong, the caller has to hear of it, or it would wait in vain.
void CZRExecFunc::Run(void* /*pData*/)
{
    if (ZRFailure failure = ZRTry(kExecFuncModule, [&] { OnThread(); }))
        postFailure(std::move(failure));
}

void CZRExecFunc::OnThread()
{
    const bool onTimeout = CZRModuleSettings(*m_instance).GetConstBool("onTimeout", true);
    bool failed = false;
    for (CZRModuleInstance* pChild : *m_instance) {
        ZRFailure failure = callChild(*pChild, onTimeout);
        if (!failure)
            continue;
        if (!m_params->GetListener())
            ZRRethrow(std::move(failure));
        // What a child throws from outside the family reaches here translated, and ends the run: the child's
        // module is in no known state.
        const bool foreign = ZRAs<EZRUnexpectedException>(failure) != nullptr;
        postFailure(std::move(failure));
        failed = true;
        if (foreign)
            break;
    }
    if (m_params->GetListener() && !failed)
        m_params->GetController()->PostCallbackDone(*m_instance, *m_params, m_params->GetTarget());
}

ZRFailure CZRExecFunc::callChild(CZRModuleInstance& child, bool onTimeout)
{
    child.GetParams().Copy(*m_params);
    ZRFailure failure = ZRTry(kExecFuncModule, [&] {
        child.CallMethod(child.GetInstanceInfo().GetMethod());
        m_params->GetResult().Assign(child.GetParams().GetResult());
    });
    if (ZRAs<EZRTimeoutException>(failure) && !CZRModuleSettings(child).GetConstBool("onTimeout", onTimeout))
        return nullptr;
    return failure;
}

void CZRExecFunc::postFailure(ZRFailure failure)
{
    CZRModuleController& controller = *m_params->GetController();
    if (ZRAs<EZRTimeoutException>(failure))
        controller.PostCallbackTimeout(*m_instance, *m_params, m_params->GetTarget());
    else
        controller.PostCallbackException(*m_instance, *m_params, m_params->GetTarget(), std::move(failure));
}

} // namespace zrcm
