#pragma once

#include "api/probe/ZRProbeRun.h"
#include "framework/callback/ZRListeners.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace zrcm {

// A network probe. The pump files each answer: a new device gets an id and a job, which one of the device
// threads takes up to identify it; an answer of a known device is merged into it. All reports go back
// through the pump's queue, so the caller hears them on one thread, and of a device before its merges.
class CProbeListener final : public CZRProbeRun, public IZRFunctionListener
{
public:
    using CZRProbeRun::CZRProbeRun;

    void Start() override;
    // Devices that have not been identified yet are dropped.
    void Stop() override;

    void OnProbe(CZRCMApi*, CZRModuleInstance*, CZRTarget* pAnswer, CZRCallbackInfo& report) override;
    void OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override;
    void OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override;

private:
    // The devices that await identification, each with the further answers it has given meanwhile.
    using Jobs = std::map<ZRHandlePtr, std::vector<ZRDevicePtr>>;

    // Drops the devices that await identification, and calls off the identifications in progress.
    void CancelRunning();
    void HandleProbeResult(const ZRDevicePtr& answer);
    // Holds a later answer of a device that is being identified back until the device has been reported. A
    // repetition of an answer held already is dropped.
    static void WaitForSameDevice(std::vector<ZRDevicePtr>& laterAnswers, const ZRDevicePtr& answer);
    void DeviceThread();
    ZRHandlePtr TakeQueuedJob();
    bool Identify(CZRVirtualHandleSetting& handle) const;
    void FinishJob(const ZRHandlePtr& handle, bool accepted);
    void PostReport(const ZRHandlePtr& handle, int32_t code);
    void PostMergeReport(const ZRHandlePtr& handle);

    // Called with the lock held.
    void AddJob(const ZRHandlePtr& handle);

    // Only Start and Stop change these two. The list owns the answers that the pump has not yet taken.
    ZRTargetListPtr m_answers;
    ZRInstancePtr m_probe;

    // The pump takes this lock, so no device is let go of under it.
    std::mutex m_mutex;
    Jobs m_jobs;
    std::deque<std::weak_ptr<CZRVirtualHandleSetting>> m_queuedJobs;
    size_t m_deviceThreads = 0;
};

} // namespace zrcm
