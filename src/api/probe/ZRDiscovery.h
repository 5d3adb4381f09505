#pragma once

#include "api/probe/ZRProbeRun.h"

#include <mutex>

namespace zrcm {

// Starts and stops a stream's probes, of which one runs at a time. Any thread may use it, a callback's too.
class CZRDiscovery
{
public:
    explicit CZRDiscovery(const ZRProbeServices& services) : m_services(services) {}

    // Stops the running probe, empties the collection and starts the next. When that raises, none runs.
    void Probe(const ZRProbeOrder& order);

    // Returns when the probe has ended and, unless called from a callback, when its callback has returned.
    void StopProbe();

private:
    void EndRun();

    const ZRProbeServices m_services;
    CZRTicketQueue m_callbacks;
    // Held while a probe starts or stops. No probe takes it, and no callback is waited for under it.
    std::mutex m_mutex;
    std::shared_ptr<CZRProbeRun> m_run;
};

} // namespace zrcm
