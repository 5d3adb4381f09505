#pragma once

#include "api/exchange/ZRVirtualHandleInternalData.h"

namespace zrcm {

// One id of a device, with its own settings and exchanges. It outlives its deletion while a thread still
// works with it, and its number may meanwhile be given out again, so whoever has to find it later holds
// the object and not the number. Any thread may use it.
class CZRVirtualHandleSetting
{
public:
    // Starts with the device's present settings. `streamBuffers` lists what the stream's ids have lent out.
    CZRVirtualHandleSetting(ZRDevicePtr owner, int32_t id, bool extendInfo,
                            std::shared_ptr<CZRLentBuffers> streamBuffers);

    int32_t GetId() const { return m_id; }
    // The device that the id belongs to.
    const ZRDevicePtr& GetOwner() const { return m_owner; }
    bool IsExtendInfo() const { return m_extendInfo; }
    CZRVirtualHandleInternalData& GetInternalData() const { return *m_internalData; }

    CZRVirtualHandleSettingData GetSettingData() const;
    void AddUseProtocol(ZRProtocols protocols);
    void SetOverRouter(uint16_t timeToLive);
    // Lends out the DeviceHandleSetting document of the id's settings.
    char* GetSettingXml() const;
    // Applies a DeviceHandleSetting document, or returns false with nothing changed.
    bool SetSettingXml(std::string_view text);

    // Null for a request that the translator refuses.
    std::unique_ptr<CZRRequestRunner> CreateRunner(IZRRequestTranslator& translator,
                                                   std::string_view request) const;

    // A poll holds a ticket until its callback has returned. An empty one says that the id is closed.
    ZRTicket BeginPoll();

    // Calls off all work on the id: its exchange, and whatever watches the token. It does not block.
    void Close();
    CZRStopToken GetCloseToken() const { return m_closing.GetToken(); }
    bool IsClosed() const { return m_closing.IsStopRequested(); }
    // After Close, waits for the exchange to end and, unless called from a callback, for the id's polls and
    // callbacks.
    void AwaitEnd() const;

private:
    const ZRDevicePtr m_owner;
    const int32_t m_id;
    const bool m_extendInfo;
    const std::shared_ptr<CZRVirtualHandleInternalData> m_internalData;
    CZRStopSource m_closing;
    CZRTicketQueue m_polls;
    mutable std::mutex m_mutex;
    CZRVirtualHandleSettingData m_settings;
};

using ZRHandlePtr = std::shared_ptr<CZRVirtualHandleSetting>;

} // namespace zrcm
