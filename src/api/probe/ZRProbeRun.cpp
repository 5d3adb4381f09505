#include "api/probe/ZRProbeRun.h"

#include "api/common/ZRCallOut.h"

namespace zrcm {

void CZRProbeRun::Stop()
{
    RequestStop();
    m_work.AwaitAll();
}

// Here and below the ticket is taken before looking, so that whoever stops the probe and then waits has
// either prevented the activity or waits for it.
ZRTicket CZRProbeRun::BeginWork()
{
    ZRTicket ticket = m_work.Take();
    return IsStopped() ? ZRTicket() : std::move(ticket);
}

void CZRProbeRun::NotifyProbeCallback(int32_t id, int32_t code)
{
    const ZRTicket ticket = m_callbacks.Take();
    if (!IsStopped())
        ZRCallOut([&] { m_order.callback(&m_services.collection, id, code, m_order.pContext); });
}

} // namespace zrcm
