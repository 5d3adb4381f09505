#pragma once

#include "foundation/container/ZRStringKeyCollection.h"
#include "foundation/thread/ZRConditionVariable.h"
#include "framework/ZRApiObject.h"
#include "framework/module/ZRModInstanceIF.h"
#include "framework/module/ZRModInstanceInfo.h"
#include "framework/module/ZRModuleParam.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace zrcm {

class CZRScriptParams;

using CZRModuleInstanceIterator = TZRObjectListIterator<CZRModuleInstance>;
using CZRModuleInstanceConstIterator = TZRObjectListConstIterator<CZRModuleInstance>;

// One node of a running function: a definition, the module's instance object and the call's parameters. It
// owns its children (`for (CZRModuleInstance* pChild : instance)`), which do not change once it is built.
// Only the top instance has a facade and a target of its own; modules take both from the parameters.
//
// One thread at a time works with an instance and its parameters. Any thread may stop it meanwhile, and
// nothing that the working thread uses here waits for that stop.
class CZRModuleInstance final : public CZRApiObject, public TZRStringKeyCollection<CZRModuleInstance>
{
public:
    explicit CZRModuleInstance(CZRCMApi* pApi = nullptr);
    CZRModuleInstance(const CZRModuleInstance&) = delete;
    CZRModuleInstance& operator=(const CZRModuleInstance& source);
    ~CZRModuleInstance() override;

    // Withdraws the call's callbacks, then stops, destroys and deletes the tree. On a child it raises
    // `EZRInvalidCallException`.
    void Release();

    const CZRModInstanceInfo& GetInstanceInfo() const;
    // The definition's key.
    const CZRString& GetName() const { return GetInstanceInfo().GetName(); }
    const CZRString& GetModuleName() const { return GetInstanceInfo().GetModuleName(); }
    CZRModuleParamCollection& GetParams() { return m_params; }
    const CZRModuleParamCollection& GetParams() const { return m_params; }

    // Null without children.
    CZRModuleInstance* GetFirstChild() const;
    // The first child, after this instance's parameters and context have been copied over the child's, as
    // they must be before each use of it. Null without children.
    CZRModuleInstance* PrepareFirstChild();

    // These five go to the instance object, and raise `EZRStopFunctionException` once the instance is
    // stopped. `CallMethod` runs the definition's start script before the call and, unless that fails, its
    // end script after it.
    void CallMethod();
    IZRStream& GetSendStream();
    IZRStream& GetRecvStream();
    void SetLastPacketStatus(ZRCM_PACKET_STATUS status);
    bool IsLastPacketFromStranger() const;

    // Sets the parameters' method name and calls.
    void CallMethod(std::string_view methodName);
    // A definition script's answer for this instance; see `CZRModuleController::EvaluateScriptCondition`.
    bool EvaluateCondition(std::string_view scriptName, const CZRScriptParams* pArgs = nullptr);
    // Posts a progress event when the call has a progress listener.
    void PostProgress(std::string_view eventCode, uint32_t value);

    // Stops the children and then this instance, once. It returns when the modules have joined their threads,
    // even if another thread began the stop, and then passes on the first failure.
    void Stop();
    bool IsStopped() const { return m_stopped; }
    void SetStopped(bool stopped);
    // Raises `EZRStopFunctionException` when the instance is stopped.
    void RaiseIfStopped() const;
    // Sleeps, but raises `EZRStopFunctionException` as soon as the instance is stopped.
    void SleepUnlessStopped(int32_t milliseconds) const;

    // The framework's side. `Initialize` takes the object over, also on failure, and lets it create the
    // children. `Destroy` hands the subtree's objects back to their modules, children first.
    void Initialize(std::unique_ptr<IZRModInstanceIF> object, const CZRModInstanceInfo& info,
                    const CZRModuleParamCollection& params);
    void Destroy();
    void SetInstanceIF(IZRModInstanceIF* pObject) { m_object = pObject; }
    IZRModInstanceIF* GetInstanceIF() const { return m_object; }
    // The target among whose running functions the instance stands.
    void SetTarget(CZRTarget* pTarget) { m_target = pTarget; }
    CZRTarget* GetTarget() const { return m_target; }
    // Copies all but the target and the children. The two then share one instance object, so only one of them
    // may be destroyed.
    CZRModuleInstance& Copy(const CZRModuleInstance& source);

private:
    friend class CZRTarget;
    friend class CZRModuleController;

    // A target pins an instance while it stops it, so that the holder's `Release` does not free it meanwhile.
    void Pin();
    void Unpin();
    void WaitUntilUnpinned();

    IZRModInstanceIF& GetRunningObject() const;
    CZRModuleInstance* NewElement(std::string_view key) override;
    void DeleteElement(CZRModuleInstance* pChild) override { delete pChild; }

    const CZRModInstanceInfo* m_info = nullptr;
    std::atomic<IZRModInstanceIF*> m_object = nullptr;
    std::atomic<CZRTarget*> m_target = nullptr;
    CZRModuleParamCollection m_params;

    // Held throughout `Stop` and `Destroy`, and so while module threads are joined. Nothing else takes it.
    std::recursive_mutex m_tearDownMutex;

    // A leaf lock, for waiting on the next two.
    mutable std::mutex m_stateMutex;
    mutable CZRConditionVariable m_stateChanged;
    std::atomic<bool> m_stopped = false;
    uint32_t m_pins = 0;
};

} // namespace zrcm
