#include "modules/discovery/probe/ZRProbe.h"

#include "framework/module/ZRModuleInstance.h"
#include "modules/discovery/probe/ZRMDProbe.h"

namespace zrcm {

void CZRProbe::CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params)
{
    ZROperation(kProbeModule, [&] {
        if (params.GetMethodName() != "Probe")
            ZRRaise<EZRUnsupportedException>(kProbeModule, params.GetMethodName());
        Probe(instance, params);
    });
}

void CZRProbe::Stop(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/)
{
    removeAllThread();
}

void CZRProbe::DestroyInstance(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/)
{
    removeAllThread();
}

void CZRProbe::Probe(CZRModuleInstance& instance, const CZRModuleParamCollection& params)
{
    const CZRThreadLock lock(*this);
    // A stop that has come and gone would leave the threads unjoined.
    instance.RaiseIfStopped();
    if (!m_threads.empty())
        ZRRaise<EZRInvalidCallException>(kProbeModule);
    for (CZRModuleInstance* pChild : instance)
        m_threads.emplace_back(params, *pChild).StartWithData(nullptr);
}

void CZRProbe::removeAllThread()
{
    ZROperation(kProbeModule, [&] {
        const CZRThreadLock lock(*this);
        for (CZRProbeRecvThread& thread : m_threads)
            thread.End();
        m_threads.clear();
    });
}

} // namespace zrcm
