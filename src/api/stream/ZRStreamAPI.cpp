#include "api/stream/ZRStreamAPI.h"

#include "api/common/ZRCallerDocument.h"
#include "api/common/ZRResult.h"

#include <algorithm>

namespace zrcm {
namespace {

CZRString FromAnsi(std::string_view text)
{
    CZRString converted;
    converted.AssignACPAsUTF8(text);
    return converted;
}

CZRString FromUtf8OrAnsi(std::string_view text)
{
    const bool isAscii = std::ranges::all_of(text, [](char character) { return (character & 0x80) == 0; });
    const bool isUtf8 = isAscii || !CZRString(text).ConvertTo(ZREncoding::Utf16LE, false).IsEmpty();
    return isUtf8 ? CZRString(text) : FromAnsi(text);
}

// Nothing for a path whose extension names no kind of definitions.
std::optional<CZRCMApiConfig> ChooseDefinitions(std::string_view path, ZRBytesView builtIn)
{
    const std::string_view extension = path.substr(std::min(path.rfind('.'), path.size()));
    CZRCMApiConfig config;
    if (path.empty())
        config.SetBinaryData(builtIn);
    else if (ZREqualsNoCase(extension, ".xml"))
        config.SetListFileName(FromAnsi(path));
    else if (ZREqualsNoCase(extension, ".bin"))
        config.SetFilePath(FromAnsi(path));
    else
        return std::nullopt;
    return config;
}

int32_t ResultOfFailedLoad(const ZRFailure& failure)
{
    return ZRAs<EZROpenException>(failure) ? ZR_ERROR_INVALID_ARGUMENT : ZRGeneralResult(failure);
}

CZRVirtualHandleInternalData::RunnerFactory
RunnerFactoryOf(CZRSession& session, const CZRVirtualHandleSetting& handle, const char* pRequest)
{
    return [&session, &handle, pRequest] { return handle.CreateRunner(session.GetTranslator(), pRequest); };
}

} // namespace

template <class Body>
int32_t CZRStreamAPI::WithSession(bool argumentsValid, Body body)
{
    return ZRResultOf([&]() -> int32_t {
        std::unique_lock lock(m_mutex);
        if (!m_session || m_terminating)
            return ZR_ERROR_NOT_INITIALIZED;
        if (!argumentsValid)
            return ZR_ERROR_INVALID_ARGUMENT;
        CZRSession& session = *m_session;
        const ZRTicket call = session.BeginCall();
        lock.unlock();
        return body(session);
    });
}

template <class Body>
int32_t CZRStreamAPI::WithHandle(int32_t id, bool argumentsValid, Body body)
{
    return WithSession(argumentsValid, [&](CZRSession& session) -> int32_t {
        const ZRHandlePtr handle = m_collection.Find(id);
        if (!handle)
            return ZR_ERROR_NOT_FOUND;
        return body(session, handle);
    });
}

int32_t CZRStreamAPI::Initialize(const char* pPath)
{
    const auto initialize = [&]() -> int32_t {
        const std::lock_guard lock(m_mutex);
        if (m_session)
            return ZR_ERROR_ALREADY_INITIALIZED;
        const auto config = ChooseDefinitions(ZRTextView(pPath), m_components.builtInDefinitions);
        if (!config)
            return ZR_ERROR_INVALID_ARGUMENT;
        m_probeSettings.ResetProbeMode();
        m_session = std::make_unique<CZRSession>(m_components, *config, m_collection);
        return ZR_OK;
    };
    return ZRResultOf(initialize, ResultOfFailedLoad);
}

int32_t CZRStreamAPI::Terminate()
{
    std::unique_lock lock(m_mutex);
    if (m_session && m_session->GetThreads().IsCurrentThread())
        return ZR_ERROR_FAILED;
    if (!m_session || m_terminating)
        return ZR_ERROR_NOT_INITIALIZED;
    m_terminating = true;

    lock.unlock();
    m_session->Shutdown();
    lock.lock();

    m_session.reset();
    m_terminating = false;
    return ZR_OK;
}

int32_t CZRStreamAPI::SetProbeMode(const char* pSettings)
{
    return WithSession(pSettings != nullptr, [&](CZRSession& session) {
        const std::lock_guard lock(m_mutex);
        m_probeSettings.ResetProbeMode();
        CZRCallerDocument document;
        if (!document.Load(pSettings))
            return ZR_ERROR_FAILED;
        return m_probeSettings.Read(document, session.GetCMApi().GetSubnetInfoList()) ? ZR_OK
                                                                                      : ZR_ERROR_BAD_DOCUMENT;
    });
}

CZRDeviceInfoCollection* CZRStreamAPI::Probe(ZRProbeCallback callback, void* pContext)
{
    const int32_t result = WithSession(callback != nullptr, [&](CZRSession& session) {
        std::unique_lock lock(m_mutex);
        if (!m_probeCallback)
            m_probeCallback = callback;
        const ZRProbeOrder order{m_probeSettings, m_probeCallback, pContext};
        lock.unlock();
        session.GetDiscovery().Probe(order);
        return ZR_OK;
    });
    return result == ZR_OK ? &m_collection : nullptr;
}

void CZRStreamAPI::StopProbe()
{
    WithSession(true, [](CZRSession& session) {
        session.GetDiscovery().StopProbe();
        return ZR_OK;
    });
}

CZRDeviceInfoCollection* CZRStreamAPI::GetDeviceInfoCollection()
{
    const std::lock_guard lock(m_mutex);
    return m_session && !m_terminating ? &m_collection : nullptr;
}

bool CZRStreamAPI::GetDeviceCapability(int32_t id, char** ppText)
{
    const int32_t result =
        WithHandle(id, ppText != nullptr, [&](CZRSession& session, const ZRHandlePtr& handle) {
            *ppText = nullptr;
            std::string text =
                session.GetTranslator().BuildCapabilityXml(*handle->GetOwner(), handle->IsExtendInfo());
            *ppText = handle->GetInternalData().Lend(ZRBufferKind::Capability, std::move(text));
            return ZR_OK;
        });
    return result == ZR_OK;
}

int32_t CZRStreamAPI::CreateDeviceHandle(const char* pName, const char* pSettings)
{
    return WithSession(pName != nullptr, [&](CZRSession& session) {
        return session.OpenDevice(FromUtf8OrAnsi(pName),
                                  pSettings ? std::optional<std::string_view>(pSettings) : std::nullopt);
    });
}

int32_t CZRStreamAPI::DeleteDeviceHandle(int32_t id)
{
    return WithHandle(id, true, [&](CZRSession&, const ZRHandlePtr& handle) {
        if (!m_collection.Remove(*handle))
            return ZR_ERROR_NOT_FOUND;
        handle->AwaitEnd();
        return ZR_OK;
    });
}

int32_t CZRStreamAPI::GetDeviceHandleSetting(int32_t id, char** ppText)
{
    if (ppText)
        *ppText = nullptr;
    return WithHandle(id, true, [&](CZRSession&, const ZRHandlePtr& handle) {
        if (!ppText)
            return ZR_ERROR_INVALID_ARGUMENT;
        *ppText = handle->GetSettingXml();
        return ZR_OK;
    });
}

int32_t CZRStreamAPI::SetDeviceHandleSetting(int32_t id, const char* pSettings)
{
    return WithHandle(id, true, [&](CZRSession&, const ZRHandlePtr& handle) {
        if (!pSettings)
            return ZR_ERROR_INVALID_ARGUMENT;
        return handle->SetSettingXml(pSettings) ? ZR_OK : ZR_ERROR_BAD_DOCUMENT;
    });
}

int32_t CZRStreamAPI::SendStream(int32_t id, const char* pRequest)
{
    return WithHandle(id, pRequest != nullptr, [&](CZRSession& session, const ZRHandlePtr& handle) {
        return handle->GetInternalData().Send(session.GetThreads(),
                                              RunnerFactoryOf(session, *handle, pRequest));
    });
}

int32_t CZRStreamAPI::RecvStream(int32_t id, char** ppBuffer, uint32_t size, ZRReceiveCallback callback)
{
    const bool hasBuffer = ppBuffer && (size == 0 || *ppBuffer);
    return WithHandle(id, hasBuffer, [&](CZRSession& session, const ZRHandlePtr& handle) {
        const ZRDeadline deadline = ZRDeadlineIn(handle->GetSettingData().timeOut);
        return handle->GetInternalData().Receive(session.GetThreads(), deadline, ppBuffer, size, callback);
    });
}

int32_t CZRStreamAPI::SendRecvStream(int32_t id, const char* pRequest, char** ppBuffer,
                                     ZRReceiveCallback callback)
{
    return WithHandle(id, pRequest && ppBuffer, [&](CZRSession& session, const ZRHandlePtr& handle) {
        return handle->GetInternalData().SendReceive(
            session.GetThreads(), RunnerFactoryOf(session, *handle, pRequest), ppBuffer, callback);
    });
}

int32_t CZRStreamAPI::RecvCancel(int32_t id)
{
    return WithHandle(id, true, [](CZRSession&, const ZRHandlePtr& handle) {
        handle->GetInternalData().CancelReceive();
        return ZR_OK;
    });
}

int32_t CZRStreamAPI::GetRecvStatus(int32_t id)
{
    return WithHandle(id, true, [](CZRSession&, const ZRHandlePtr& handle) {
        return handle->GetInternalData().GetRecvState();
    });
}

int32_t CZRStreamAPI::GetRecvDataSize(int32_t id)
{
    return WithHandle(id, true, [](CZRSession&, const ZRHandlePtr& handle) {
        return static_cast<int32_t>(handle->GetInternalData().GetResponseSize());
    });
}

int32_t CZRStreamAPI::DeleteBuffer(int32_t id, void** ppBuffer)
{
    return WithHandle(id, true, [&](CZRSession&, const ZRHandlePtr& handle) {
        if (!ppBuffer)
            return ZR_ERROR_INVALID_ARGUMENT;
        handle->GetInternalData().DeleteBuffer(ppBuffer);
        return ZR_OK;
    });
}

int32_t CZRStreamAPI::SetStatePolling(int32_t id, const char* pSettings, ZRPollingCallback callback)
{
    return WithHandle(id, true, [&](CZRSession& session, const ZRHandlePtr& handle) {
        return pSettings ? session.GetWatch().SetStatePolling(handle, pSettings, callback)
                         : ZR_ERROR_INVALID_ARGUMENT;
    });
}

} // namespace zrcm
