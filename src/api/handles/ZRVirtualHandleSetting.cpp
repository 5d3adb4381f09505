#include "api/handles/ZRVirtualHandleSetting.h"

#include "api/common/ZRCallOut.h"
#include "api/common/ZRCallerDocument.h"
#include "framework/model/ZRTargetLock.h"

namespace zrcm {

CZRVirtualHandleSetting::CZRVirtualHandleSetting(ZRDevicePtr owner, int32_t id, bool extendInfo,
                                                 std::shared_ptr<CZRLentBuffers> streamBuffers)
    : m_owner(std::move(owner)),
      m_id(id),
      m_extendInfo(extendInfo),
      m_internalData(std::make_shared<CZRVirtualHandleInternalData>(id, std::move(streamBuffers))),
      m_settings(m_owner->GetDeviceHandle().GetSettings())
{}

CZRVirtualHandleSettingData CZRVirtualHandleSetting::GetSettingData() const
{
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

void CZRVirtualHandleSetting::AddUseProtocol(ZRProtocols protocols)
{
    const std::lock_guard lock(m_mutex);
    m_settings.useProtocol |= protocols;
}

void CZRVirtualHandleSetting::SetOverRouter(uint16_t timeToLive)
{
    const std::lock_guard lock(m_mutex);
    m_settings.overRouter = timeToLive;
}

char* CZRVirtualHandleSetting::GetSettingXml() const
{
    return m_internalData->Lend(ZRBufferKind::Setting, WriteHandleSettings(GetSettingData()));
}

bool CZRVirtualHandleSetting::SetSettingXml(std::string_view text)
{
    CZRCallerDocument document;
    if (!document.Load(text))
        return false;
    const CZRDeviceHandle& handle = m_owner->GetDeviceHandle();
    const auto settings =
        ReadHandleSettings(document, handle.GetSettings(), m_owner->GetSupportedProtocols());
    if (!settings)
        return false;

    // The sockets read the time to live from the target, so it holds for all the device's ids.
    if (document.GetElementText("OverRouter") && settings->overRouter != 0) {
        CZRVariant timeToLive;
        timeToLive.SetShort(static_cast<int16_t>(settings->overRouter));
        ZRWriteProperty(&handle.GetTarget(), "TTL", timeToLive);
    }
    const std::lock_guard lock(m_mutex);
    m_settings = *settings;
    return true;
}

std::unique_ptr<CZRRequestRunner> CZRVirtualHandleSetting::CreateRunner(IZRRequestTranslator& translator,
                                                                        std::string_view request) const
{
    return CZRRequestRunner::Create(translator, request, {m_owner, m_id, GetSettingData()});
}

// Taking the ticket before looking makes sure that AwaitEnd either sees the poll or has prevented it.
ZRTicket CZRVirtualHandleSetting::BeginPoll()
{
    ZRTicket ticket = m_polls.Take();
    return IsClosed() ? ZRTicket() : std::move(ticket);
}

void CZRVirtualHandleSetting::Close()
{
    m_closing.RequestStop();
    m_internalData->Close();
}

void CZRVirtualHandleSetting::AwaitEnd() const
{
    m_internalData->AwaitEnd();
    ZRAwaitCallbacks(m_polls);
}

} // namespace zrcm
