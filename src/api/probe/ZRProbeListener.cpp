#include "api/probe/ZRProbeListener.h"

#include "api/common/ZRCallbackPump.h"
#include "api/common/ZRResult.h"
#include "api/common/ZRThreadGroup.h"
#include "api/device/ZRIdentification.h"
#include "api/ports/ZRShareAgentProbe.h"
#include "framework/ZRCMApi.h"
#include "framework/callback/ZRCallbackInfo.h"
#include "framework/model/ZRSubnetInfo.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"
#include "framework/module/ZRModuleParam.h"

#include <algorithm>

namespace zrcm {
namespace {

// These bound the threads, sockets and memory that a flood of answers can claim. A device that has to wait
// for a thread loses none of its time-out.
constexpr size_t kMaxDeviceThreads = 128;
constexpr size_t kMaxLaterAnswers = 32;

// The protocol in which a device has answered; none for an answer that is not a device's.
ZRProtocols ProtocolOf(const CZRString& moduleName, CZRTarget& answer)
{
    if (moduleName == "ZRMDZRPC")
        return kProtocolZRPC;
    return moduleName == "ZRMDSLP" && !IsShareAgent(answer) ? kProtocolSLP : 0;
}

void Merge(CZRVirtualHandleSetting& handle, const CZRDeviceInfo& answer)
{
    handle.GetOwner()->Merge(answer);
    handle.AddUseProtocol(answer.GetSupportedProtocols());
}

} // namespace

void CProbeListener::Start()
{
    CZRCMApi& api = m_services.api;
    const bool hasSubnets = !api.GetSubnetInfoList().GetSnapshot().empty();
    CZRModuleParamCollection params;
    m_order.settings.SetProbeParams(params);
    m_answers = api.CreateTargetList();
    m_probe = api.Probe(this, m_answers.get(), "Probe", m_order.settings.MakeProbeFunctionName(hasSubnets),
                        &params);
}

void CProbeListener::Stop()
{
    RequestStop();
    m_probe.reset();
    m_answers.reset();
    CancelRunning();
    CZRProbeRun::Stop();
}

void CProbeListener::CancelRunning()
{
    Jobs unfinished;
    {
        const std::lock_guard lock(m_mutex);
        unfinished.swap(m_jobs);
        m_queuedJobs.clear();
    }
    // Closing an id also calls off its identification.
    for (const auto& job : unfinished)
        ZRIgnoreFailure([&] { m_services.collection.Remove(*job.first); });
}

void CProbeListener::OnProbe(CZRCMApi*, CZRModuleInstance*, CZRTarget* pAnswer, CZRCallbackInfo& report)
{
    if (!pAnswer)
        return;
    m_answers->RemoveAt(pAnswer, false);
    ZRTargetPtr target(pAnswer);
    const ZRProtocols protocol = ProtocolOf(report.GetModuleName(), *target);
    if (protocol == 0)
        return;

    const auto answer = std::make_shared<CZRDeviceInfo>(std::move(target), ZRRoute::IP);
    answer->AddSupportedProtocols(protocol);
    // This filter judges each answer by where it came from; the others judge the identified device.
    if (m_order.settings.mode != ZRProbeMode::IP || m_order.settings.MatchProbeFilter(*answer))
        HandleProbeResult(answer);
}

void CProbeListener::OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&)
{
    m_services.pump.Post([this, self = shared_from_this()] { NotifyProbeCallback(0, ZR_PROBE_DONE); });
}

void CProbeListener::OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&)
{
    m_services.pump.Post([this, self = shared_from_this()] { NotifyProbeCallback(0, ZR_PROBE_FAILED); });
}

void CProbeListener::HandleProbeResult(const ZRDevicePtr& answer)
{
    CZRDeviceInfoCollection::Filing filing;
    const std::lock_guard lock(m_mutex);
    if (IsStopped())
        return;
    filing = m_services.collection.AddOrMergeTarget(answer, m_order.settings.extendInfo);
    if (!filing.known) {
        AddJob(filing.handle);
    } else if (const auto job = m_jobs.find(filing.handle); job != m_jobs.end()) {
        WaitForSameDevice(job->second, answer);
    } else {
        Merge(*filing.handle, *answer);
        PostMergeReport(filing.handle);
    }
}

void CProbeListener::WaitForSameDevice(std::vector<ZRDevicePtr>& laterAnswers, const ZRDevicePtr& answer)
{
    const bool repeated = std::ranges::any_of(laterAnswers, [&](const ZRDevicePtr& kept) {
        return kept->GetSupportedProtocols() == answer->GetSupportedProtocols() &&
               kept->GetFirstAddress() == answer->GetFirstAddress();
    });
    if (!repeated && laterAnswers.size() < kMaxLaterAnswers)
        laterAnswers.push_back(answer);
}

void CProbeListener::AddJob(const ZRHandlePtr& handle)
{
    const ZRFailure failure = ZRTry(kFrameworkModule, [&] {
        m_jobs.try_emplace(handle);
        m_queuedJobs.emplace_back(handle);
        if (m_deviceThreads < kMaxDeviceThreads) {
            m_services.threads.Start(
                [this, self = shared_from_this(), work = BeginWork()] { DeviceThread(); });
            ++m_deviceThreads;
        }
    });
    if (failure) {
        m_jobs.erase(handle);
        m_services.collection.Remove(*handle);
    }
}

void CProbeListener::DeviceThread()
{
    while (const ZRHandlePtr handle = TakeQueuedJob()) {
        bool accepted = false;
        ZRIgnoreFailure([&] { accepted = Identify(*handle); });
        ZRIgnoreFailure([&] { FinishJob(handle, accepted); });
    }
}

// Null tells the thread to end.
ZRHandlePtr CProbeListener::TakeQueuedJob()
{
    const std::lock_guard lock(m_mutex);
    while (!m_queuedJobs.empty() && !IsStopped()) {
        ZRHandlePtr handle = m_queuedJobs.front().lock();
        m_queuedJobs.pop_front();
        if (handle)
            return handle;
    }
    --m_deviceThreads;
    return nullptr;
}

bool CProbeListener::Identify(CZRVirtualHandleSetting& handle) const
{
    CZRDeviceInfo& device = *handle.GetOwner();
    if (!IdentifyDevice(device, handle.IsExtendInfo(), handle.GetCloseToken()) ||
        !m_order.settings.MatchProbeFilter(device))
        return false;

    // A printer without a name speaks SNMP all the same if it gave its device id.
    if (!device.GetDeviceIdProperty().IsEmpty())
        device.AddSupportedProtocols(kProtocolSNMP);
    handle.AddUseProtocol(device.GetSupportedProtocols());
    device.GetDeviceHandle().SetOverRouter(m_order.settings.overRouter);
    handle.SetOverRouter(m_order.settings.overRouter);
    return true;
}

void CProbeListener::FinishJob(const ZRHandlePtr& handle, bool accepted)
{
    Jobs::node_type job;
    std::unique_lock lock(m_mutex);
    job = m_jobs.extract(handle);
    if (!job)
        return;

    const std::vector<ZRDevicePtr>& laterAnswers = job.mapped();
    if (accepted) {
        for (const ZRDevicePtr& answer : laterAnswers)
            Merge(*handle, *answer);
        PostReport(handle, ZR_PROBE_NEW_DEVICE);
        for (size_t i = 0; i < laterAnswers.size(); ++i)
            PostMergeReport(handle);
        return;
    }

    m_services.collection.Remove(*handle);
    lock.unlock();
    // At another of its addresses the device may fare better.
    for (const ZRDevicePtr& answer : laterAnswers) {
        if (answer->GetFirstAddress() != handle->GetOwner()->GetFirstAddress())
            HandleProbeResult(answer);
    }
}

// By the time the report is delivered, the caller may have deleted the id and been given its number anew.
void CProbeListener::PostReport(const ZRHandlePtr& handle, int32_t code)
{
    m_services.pump.Post(
        [this, self = shared_from_this(), id = handle->GetId(), closed = handle->GetCloseToken(), code] {
            if (!closed.IsStopRequested())
                NotifyProbeCallback(id, code);
        });
}

void CProbeListener::PostMergeReport(const ZRHandlePtr& handle)
{
    if (m_order.settings.mergeNotification && m_order.settings.MatchProbeFilter(*handle->GetOwner()))
        PostReport(handle, ZR_PROBE_MERGED);
}

} // namespace zrcm
