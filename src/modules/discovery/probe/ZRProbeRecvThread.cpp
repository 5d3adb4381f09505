#include "modules/discovery/probe/ZRProbeRecvThread.h"

#include "foundation/thread/ZRStopWatch.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"
#include "modules/discovery/ZRExchange.h"
#include "modules/discovery/probe/ZRMDProbe.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <utility>

namespace zrcm {
namespace {

constexpr int32_t kDefaultIntervalMs = 10000;
// Replies stay in the list until the listener takes them. While it is busy, a flood must not fill the memory;
// a device whose reply is dropped answers the next request again.
constexpr uint32_t kMaxListedReplies = 4096;

// Anyone can send such a datagram, so it must not end the search for the other devices.
bool IsBadDatagram(const ZRFailure& failure)
{
    if (const auto* pError = ZRAs<EZRCommunicationException>(failure)) {
        return pError->GetSystemErrorCode() == platform::kErrorMessageSize ||
               pError->GetSystemErrorCode() == platform::kErrorConnectionReset;
    }
    // This is how a socket reports an empty datagram. A closed stream or connection gives its name.
    if (const auto* pError = ZRAs<EZROpenException>(failure))
        return pError->GetFilePath().IsEmpty();
    return ZRAs<EZRInvalidParamException>(failure);
}

// A stop reaches the socket first, and what that then raises is no news.
bool IsStopping(const CZRModuleInstance& instance)
{
    return instance.IsStopped() ||
           std::ranges::any_of(instance, [](const CZRModuleInstance* pChild) { return IsStopping(*pChild); });
}

} // namespace

CZRProbeRecvThread::CZRProbeRecvThread(const CZRModuleParamCollection& params, CZRModuleInstance& child)
    : m_params(params),
      m_child(child),
      m_controller(*params.GetController())
{}

// A failure to set out, in copying the parameters, reading the settings or making the target, ends the thread
// without a word, as the thread base would. Those of the calls are reported where they happen.
void CZRProbeRecvThread::Run(void* /*pData*/)
{
    ZRTry(kProbeModule, [&] { OnThread(*m_controller.CreateTarget()); });
    m_child.GetParams().SetTarget(nullptr);
}

void CZRProbeRecvThread::OnThread(CZRTarget& target)
{
    m_child.GetParams().Copy(m_params);
    m_child.GetParams().SetTarget(&target);
    const Settings settings = readSettings();

    int64_t sendsLeft = int64_t{std::max(settings.retryCount, 0)} + 1;
    CZRStopWatch nextSend(0);
    while (!IsRequestEnd()) {
        nextSend.Update();
        if (sendsLeft > 0 && nextSend.IsTimeout()) {
            --sendsLeft;
            nextSend.SetTimeout(static_cast<uint32_t>(settings.retryInterval));
            nextSend.Start();
            // The network may be back by the next time, and replies to earlier requests may still come.
            reportFailure(ZRTry(kProbeModule, [&] {
                callChild(m_child.GetInstanceInfo().GetMethod(), target, settings.longestWait);
            }));
            nextSend.Update();
        }
        const int32_t untilSend = sendsLeft > 0 ? nextSend.GetRemaining() : settings.longestWait;
        if (!receive(target, std::min(untilSend, settings.longestWait), settings.condition))
            return;
    }
}

bool CZRProbeRecvThread::receive(CZRTarget& target, int32_t wait, std::string_view condition)
{
    CZRStopWatch countdown(static_cast<uint32_t>(wait));
    countdown.Start();
    ZRFailure failure =
        ZRTry(kProbeModule, [&] { callChild(m_child.GetInstanceInfo().GetMethodRecv(), target, wait); });
    if (IsBadDatagram(failure))
        return true;

    if (!failure && m_child.GetParams().GetResult().ToBool()) {
        failure = ZRTry(kProbeModule, [&] {
            if (m_child.EvaluateCondition(condition))
                reportReply(target);
        });
    } else if (!failure || ZRAs<EZRTimeoutException>(failure)) {
        // Nothing was taken in: the child cannot listen, its wait was cut short, or it passed a reply over,
        // as ZRPC does an error reply. Each comes back early, which would make the loop spin.
        countdown.Update();
        WaitRequestEnd(static_cast<uint32_t>(countdown.GetRemaining()));
        return true;
    }
    if (!failure)
        return true;
    if (!ZRAs<EZRStopFunctionException>(failure) && !ZRAs<EZRTerminateException>(failure))
        reportFailure(std::move(failure));
    return false;
}

CZRProbeRecvThread::Settings CZRProbeRecvThread::readSettings() const
{
    const CZRModuleSettings top(*m_params.GetModuleInstance());
    const int32_t retryCount = top.GetConstInt("Probe_RetryCount", 0);
    const CZRModuleParam* pRetryCount = m_params.Find("Probe_RetryCount");
    const CZRString commonInterval = m_controller.GetConst("Probe_Interval").value_or("");
    return {
        .condition = CZRModuleSettings(m_child).GetConstText("condition"),
        .retryCount = pRetryCount ? pRetryCount->ToLong(retryCount) : retryCount,
        .retryInterval = ZRGetDuration(m_params, "Probe_RetryInterval",
                                       top.GetConstText("Probe_RetryInterval"), kDefaultIntervalMs),
        // With 0 the loop would never rest.
        .longestWait =
            std::max(ZRGetDuration(m_params, "Probe_Interval", commonInterval, kDefaultIntervalMs), 1),
    };
}

// The target is cleared for a send too, or the request would be made for the device that answered last.
void CZRProbeRecvThread::callChild(std::string_view method, CZRTarget& target, int32_t timeout)
{
    target.Clear();
    m_child.GetParams().GetParam("timeout", true)->SetLong(timeout);
    m_child.GetParams().GetResult().SetEmpty();
    m_child.CallMethod(method);
}

void CZRProbeRecvThread::reportReply(CZRTarget& target)
{
    if (CZRTargetList* pList = m_params.GetTargetList()) {
        if (pList->GetCount() >= kMaxListedReplies)
            return;
        bool merged = false;
        CZRTarget* pListed = pList->MargeOrAddTarget(&target, merged);
        if (m_params.GetListener())
            m_controller.PostCallbackProbe(m_child, m_params, pListed, merged);
    } else if (m_params.GetListener()) {
        ZRTargetPtr copy = m_controller.CreateTarget();
        copy->Copy(target);
        m_controller.PostCallbackProbe(m_child, m_params, std::move(copy));
    }
}

void CZRProbeRecvThread::reportFailure(ZRFailure failure)
{
    if (failure && m_params.GetListener() && !IsStopping(m_child))
        m_controller.PostCallbackException(m_child, m_params, nullptr, std::move(failure));
}

} // namespace zrcm
