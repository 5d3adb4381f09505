#pragma once

#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRThread.h"
#include "framework/module/ZRModInstanceIF.h"

#include <mutex>

namespace zrcm {

// Calls its children in turn, each with the method of its own definition.
//
// Without a listener that happens on the caller's thread, and the first failure ends it. With one it happens
// on a thread of this object, which posts a callback for each child that fails, or "done" when none did; a
// failure from outside the exception family is the last child called. A time-out is no failure of a child
// whose "onTimeout" is false.
class CZRExecFunc final : public IZRModInstanceIF, private CZRThread
{
public:
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void Stop(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;
    void DestroyInstance(CZRModuleInstance& instance, CZRModuleParamCollection& params) override;

    void ExecFunction(CZRModuleInstance& instance, CZRModuleParamCollection& params);

private:
    void Run(void* pData) override;
    void OnThread();
    ZRFailure callChild(CZRModuleInstance& child, bool onTimeout);
    void postFailure(ZRFailure failure);

    CZRModuleInstance* m_instance = nullptr;
    CZRModuleParamCollection* m_params = nullptr;
    // Keeps a stop from slipping in between the test for one and the thread's start.
    std::mutex m_startMutex;
};

} // namespace zrcm
