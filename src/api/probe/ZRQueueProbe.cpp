#include "api/probe/ZRQueueProbe.h"

#include "api/common/ZRResult.h"
#include "api/common/ZRThreadGroup.h"
#include "api/ports/ZRLocalPortResolver.h"

namespace zrcm {

void CZRQueueProbe::Start()
{
    m_services.threads.Start([this, self = shared_from_this()] { LocalProbeThread(); });
}

void CZRQueueProbe::LocalProbeThread()
{
    const std::vector<std::string> queues = m_order.settings.mode == ZRProbeMode::Local
                                                ? CZRLocalPortResolver::ListLocalQueues()
                                                : CZRLocalPortResolver::ListSharedQueues(GetStopToken());
    for (const std::string& name : queues) {
        ZRIgnoreFailure([&] {
            if (const ZRHandlePtr handle = OpenQueue(name))
                NotifyProbeCallback(handle->GetId(), ZR_PROBE_NEW_DEVICE);
        });
    }
}

ZRHandlePtr CZRQueueProbe::OpenQueue(std::string_view name)
{
    const ZRTicket work = BeginWork();
    if (!work)
        return nullptr;
    ZRHandlePtr handle = m_services.opener.Open(name, std::nullopt, GetStopToken()).handle;
    if (handle && IsStopped()) {
        m_services.collection.Remove(*handle);
        return nullptr;
    }
    return handle;
}

} // namespace zrcm
