#pragma once

#include "api/common/ZRTicketQueue.h"
#include "api/device/ZRHandleSettings.h"
#include "foundation/value/ZRVariant.h"
#include "framework/ZRHolders.h"

#include <mutex>
#include <string_view>

namespace zrcm {

// The way to one device: its target, its route, and the settings with which each new id starts. Any thread
// may use it.
class CZRDeviceHandle
{
public:
    CZRDeviceHandle(ZRTargetPtr target, ZRRoute route, ZRIPVersions ipVersion);

    // To be used under a CZRTargetLock.
    CZRTarget& GetTarget() const { return *m_target; }
    ZRRoute GetRoute() const { return m_route; }

    CZRVirtualHandleSettingData GetSettings() const;
    void SetSettings(const CZRVirtualHandleSettingData& settings);
    void SetOverRouter(uint16_t timeToLive);
    void AddUseProtocol(ZRProtocols protocols);

    // A device runs one exchange or identification at a time: the one whose ticket is first.
    ZRTicket TakeTurn() { return m_turns.Take(); }

    // These take the target's lock themselves, and create no property. A missing one reads as empty.
    CZRVariant ReadProperty(std::string_view path) const;
    CZRString ReadText(std::string_view path) const;
    uint32_t GetShareKind() const;
    // The name of the queue or the share, or else the one that the printer gives itself.
    CZRString GetPrinterName() const;

    // Whether an id with this route talks to a local channel, here or on the sharing computer, and so finds
    // its results under "Local." rather than "MIB.".
    bool UsesLocalChannel(ZRRoute idRoute) const;

private:
    const ZRTargetPtr m_target;
    const ZRRoute m_route;
    CZRTicketQueue m_turns;
    mutable std::mutex m_mutex;
    CZRVirtualHandleSettingData m_settings;
};

} // namespace zrcm
