#pragma once

#include "api/handles/ZRDeviceOpener.h"
#include "api/probe/ZRProbeSettings.h"

namespace zrcm {

class CZRCallbackPump;

// The parts of an initialised stream that discovery works with.
struct ZRProbeServices
{
    CZRCMApi& api;
    CZRThreadGroup& threads;
    CZRCallbackPump& pump;
    CZRDeviceInfoCollection& collection;
    const CZRDeviceOpener& opener;
};

// What the caller asked of one probe.
struct ZRProbeOrder
{
    ZRProbeSettings settings;
    ZRProbeCallback callback = nullptr;
    void* pContext = nullptr;
};

// One probe, from ZRProbe until it is stopped. Its threads and its queued reports share ownership of it.
class CZRProbeRun : public std::enable_shared_from_this<CZRProbeRun>
{
public:
    // Each call of the caller's callback holds a ticket of `callbacks`.
    CZRProbeRun(const ZRProbeServices& services, ZRProbeOrder order, CZRTicketQueue& callbacks)
        : m_services(services),
          m_order(std::move(order)),
          m_callbacks(callbacks)
    {}
    virtual ~CZRProbeRun() = default;

    virtual void Start() = 0;

    // Returns when the probe will neither touch the collection nor begin a callback again. It does not wait
    // for a callback in progress, so it may be called from one. It must follow Start even if that failed.
    virtual void Stop();

protected:
    CZRStopToken GetStopToken() const { return m_stop.GetToken(); }
    bool IsStopped() const { return m_stop.IsStopRequested(); }
    void RequestStop() { m_stop.RequestStop(); }

    // Stop waits for these tickets, so none is held during a callback. An empty one says that it is too late.
    ZRTicket BeginWork();

    // Calls the caller's callback on this thread, unless the probe has been stopped.
    void NotifyProbeCallback(int32_t id, int32_t code);

    const ZRProbeServices m_services;
    const ZRProbeOrder m_order;

private:
    CZRTicketQueue& m_callbacks;
    CZRTicketQueue m_work;
    CZRStopSource m_stop;
};

} // namespace zrcm
