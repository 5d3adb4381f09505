#include "api/probe/ZRDiscovery.h"

#include "api/common/ZRCallOut.h"
#include "api/common/ZRResult.h"
#include "api/probe/ZRProbeListener.h"
#include "api/probe/ZRQueueProbe.h"

#include <utility>

namespace zrcm {

void CZRDiscovery::Probe(const ZRProbeOrder& order)
{
    StopProbe();
    m_services.collection.Clean();

    // Once more without waiting for callbacks, since those just awaited may have started a probe.
    const std::lock_guard lock(m_mutex);
    EndRun();
    m_services.collection.RemoveAll();

    if (order.settings.mode == ZRProbeMode::Local || order.settings.mode == ZRProbeMode::Share)
        m_run = std::make_shared<CZRQueueProbe>(m_services, order, m_callbacks);
    else
        m_run = std::make_shared<CProbeListener>(m_services, order, m_callbacks);
    if (ZRFailure failure = ZRTry(kFrameworkModule, [&] { m_run->Start(); })) {
        EndRun();
        ZRRethrow(std::move(failure));
    }
}

void CZRDiscovery::StopProbe()
{
    {
        const std::lock_guard lock(m_mutex);
        EndRun();
    }
    ZRAwaitCallbacks(m_callbacks);
}

void CZRDiscovery::EndRun()
{
    if (const std::shared_ptr<CZRProbeRun> run = std::exchange(m_run, nullptr))
        run->Stop();
}

} // namespace zrcm
