#pragma once

#include "foundation/thread/ZRLock.h"
#include "framework/module/ZRModInstanceIF.h"
#include "modules/discovery/probe/ZRProbeRecvThread.h"

#include <list>

namespace zrcm {

// Discovery: one thread for each child, which is a protocol. It has no end of its own and posts neither
// "done" nor "stop"; the threads run until the instance is stopped.
class CZRProbe final : public IZRModInstanceIF, private CZRLockableObject
{
public:
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void Stop(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void DestroyInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;

    // Returns once the threads have started. A second call raises `EZRInvalidCallException`.
    void Probe(CZRModuleInstance& instance, const CZRModuleParamCollection& params);

private:
    void removeAllThread();

    // Guarded by the object's lock, which the threads never take.
    std::list<CZRProbeRecvThread> m_threads;
};

} // namespace zrcm
