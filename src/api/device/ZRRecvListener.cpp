#include "api/device/ZRRecvListener.h"

#include "api/common/ZRResult.h"
#include "framework/callback/ZRCallbackInfo.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleParam.h"

#include <algorithm>

namespace zrcm {
namespace {

// What the modules call "timeout" is the wait for one answer, and "retry" is the handle's repeats plus one.
// ZRPC counts the first attempt in it; the SNMP library repeats a request that often, so that it goes out
// once more.
void SetModuleOptions(CZRModuleParamCollection& params, const CZRVirtualHandleSettingData& settings)
{
    const int32_t attempts = static_cast<int32_t>(std::min<uint32_t>(settings.retry, INT32_MAX - 1)) + 1;
    for (const std::string module : {"ZRMDZRPC", "ZRMDSNMP"}) {
        params.GetParam(module + ".timeout", true)->SetULong(settings.retryInterval);
        params.GetParam(module + ".retry", true)->SetLong(attempts);
    }
}

int32_t StatusOf(const EZRException* pException)
{
    if (dynamic_cast<const EZRStopFunctionException*>(pException))
        return ZR_ERROR_STOPPED;
    return dynamic_cast<const EZRTimeoutException*>(pException) ? ZR_ERROR_TIMEOUT : ZR_ERROR_DEVICE;
}

} // namespace

CRecvListener::CRecvListener(CZRTarget& target, const ZRFunctionCall& call,
                             const CZRVirtualHandleSettingData& settings)
{
    CZRModuleParamCollection params;
    SetModuleOptions(params, settings);
    {
        const CZRTargetLock lock(target);
        target.GetExchangeRecord().Begin(call.shown);
    }
    m_instance = target.ExecFunction(
        call.function, {.packetListName = call.packetList, .pListener = this, .pInitParams = &params});
}

std::optional<int32_t> CRecvListener::AwaitEnd(const CZRStopToken& stop, ZRDeadline deadline)
{
    const std::optional<int32_t> status = m_status.Await(stop, deadline);
    m_instance.reset();
    return status;
}

void CRecvListener::OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&)
{
    m_status.Supply(ZR_OK);
}

void CRecvListener::OnStop(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&)
{
    m_status.Supply(ZR_ERROR_STOPPED);
}

void CRecvListener::OnTimeout(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&)
{
    m_status.Supply(ZR_ERROR_TIMEOUT);
}

void CRecvListener::OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& report)
{
    m_status.Supply(StatusOf(report.GetException()));
}

} // namespace zrcm
