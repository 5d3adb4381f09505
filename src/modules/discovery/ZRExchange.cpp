#include "modules/discovery/ZRExchange.h"

#include "foundation/stream/ZRStream.h"
#include "foundation/thread/ZRStopWatch.h"
#include "framework/module/ZRModuleInstance.h"
#include "framework/module/ZRModuleSettings.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zrcm {

ZRExchangeSettings ZRExchangeSettings::Read(const CZRModuleInstance& instance)
{
    const CZRModuleSettings settings(instance);
    const ZRExchangeSettings defaults;
    return {
        .retry = settings.GetInt("retry", defaults.retry),
        .timeout = ZRGetDuration(instance.GetParams(), "timeout", settings.GetConstText("timeout"),
                                 defaults.timeout),
        .useSubnet = settings.GetConstBool("useSubnet", defaults.useSubnet),
    };
}

int32_t ZRGetDuration(const CZRModuleParamCollection& params, std::string_view name,
                      const CZRString& constant, int32_t fallback)
{
    int64_t milliseconds = constant.ToInt64(fallback);
    if (const CZRModuleParam* pParam = params.Find(name))
        milliseconds = pParam->ToInt64(milliseconds);
    return static_cast<int32_t>(std::clamp<int64_t>(milliseconds, 0, std::numeric_limits<int32_t>::max()));
}

IZRStream& ZROpenSendStream(CZRModuleInstance& socket)
{
    IZRStream& stream = socket.GetSendStream();
    if (!stream.IsOpen())
        stream.Open(ZR_OPEN_WRITE);
    return stream;
}

void ZRRetryOnTimeout(const ZRLocation& where, int32_t tries, const std::function<void()>& attempt)
{
    while (ZRFailure failure = ZRTry(where, attempt)) {
        if (!ZRAs<EZRTimeoutException>(failure) || tries <= 1)
            ZRRethrow(std::move(failure));
        --tries;
    }
}

bool ZRAwaitReply(const ZRLocation& where, CZRModuleInstance& socket, CZRByteArray& packet, int32_t timeout,
                  const std::function<ZRReplyVerdict()>& judge)
{
    IZRStream& stream = socket.GetRecvStream();
    socket.GetParams().GetParam("retry", true)->SetInt(1);
    packet.Zero();

    CZRStopWatch countdown(static_cast<uint32_t>(timeout));
    countdown.Start();
    do {
        socket.GetParams().GetParam("timeout", true)->SetLong(countdown.GetRemaining());
        packet.SetLength(static_cast<int32_t>(stream.Read(packet.Storage())));
        const ZRReplyVerdict verdict = judge();
        socket.SetLastPacketStatus(verdict.status);
        if (verdict.endsWait)
            return verdict.status == ZRCM_PACKET_STATUS::Accepted;
        countdown.Update();
    } while (!countdown.IsTimeout());
    ZRRaise<EZRTimeoutException>(where);
}

} // namespace zrcm
