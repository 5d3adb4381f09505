#include "api/stream/ZRSession.h"

#include "api/common/ZRResult.h"

namespace zrcm {
namespace {

CZRCMApi& Initialized(CZRCMApi& api, const ZRStreamComponents& components, const CZRCMApiConfig& config)
{
    api.Initialize(&config, nullptr, components.registerModules);
    return api;
}

} // namespace

CZRSession::CZRSession(const ZRStreamComponents& components, const CZRCMApiConfig& config,
                       CZRDeviceInfoCollection& collection)
    : m_collection(collection),
      m_translator(components.createTranslator(Initialized(m_api, components, config)))
{
    m_pump.Start(m_threads);
}

// The first round frees the calls that are blocked, such as one made from a callback; the second removes
// what they added before they returned. The pump goes last, and the framework only with the session.
void CZRSession::Shutdown()
{
    if (m_stop.IsStopRequested())
        return;
    m_stop.RequestStop();
    EndProbeAndIds();
    m_calls.AwaitAll();
    EndProbeAndIds();
    m_collection.AwaitCleaning();
    m_pump.Stop();
    m_threads.JoinAll();
}

int32_t CZRSession::OpenDevice(std::string_view name, std::optional<std::string_view> settings)
{
    return m_opener.Open(name, settings, m_stop.GetToken()).result;
}

// The ids go first, since the probe's callback may be blocked in an exchange on one of them.
void CZRSession::EndProbeAndIds()
{
    ZRIgnoreFailure([&] { m_collection.RemoveAll(); });
    ZRIgnoreFailure([&] { m_discovery.StopProbe(); });
    ZRIgnoreFailure([&] { m_collection.RemoveAll(); });
}

} // namespace zrcm
