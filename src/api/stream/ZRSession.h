#pragma once

#include "api/common/ZRCallbackPump.h"
#include "api/common/ZRThreadGroup.h"
#include "api/probe/ZRDiscovery.h"
#include "api/stream/ZRWatch.h"
#include "framework/ZRCMApi.h"

#include <functional>
#include <memory>

namespace zrcm {

// What a stream is put together from, besides the definitions that its caller may choose.
struct ZRStreamComponents
{
    ZRBytesView builtInDefinitions;
    ZRModuleRegistration registerModules;
    // Called once the definitions have been loaded.
    std::function<std::unique_ptr<IZRRequestTranslator>(CZRCMApi&)> createTranslator;
};

// All that a stream has only while it is initialised: the framework, the translator and the threads.
class CZRSession
{
public:
    // Loads the definitions and starts the pump, or raises with nothing left behind.
    CZRSession(const ZRStreamComponents& components, const CZRCMApiConfig& config,
               CZRDeviceInfoCollection& collection);
    CZRSession(const CZRSession&) = delete;
    CZRSession& operator=(const CZRSession&) = delete;
    ~CZRSession() { Shutdown(); }

    // Each call of the public interface holds such a ticket while it uses the session.
    ZRTicket BeginCall() { return m_calls.Take(); }

    // Ends all activity, empties the collection and joins every thread. No call may begin any more, and this
    // must not be one of the session's threads.
    void Shutdown();

    CZRCMApi& GetCMApi() { return m_api; }
    IZRRequestTranslator& GetTranslator() { return *m_translator; }
    CZRThreadGroup& GetThreads() { return m_threads; }
    CZRDiscovery& GetDiscovery() { return m_discovery; }
    CZRWatch& GetWatch() { return m_watch; }

    // Returns the new id or a result code.
    int32_t OpenDevice(std::string_view name, std::optional<std::string_view> settings);

private:
    void EndProbeAndIds();

    CZRDeviceInfoCollection& m_collection;
    CZRCMApi m_api;
    const std::unique_ptr<IZRRequestTranslator> m_translator;
    CZRStopSource m_stop;
    CZRTicketQueue m_calls;
    CZRThreadGroup m_threads;
    CZRCallbackPump m_pump{m_api};
    const CZRDeviceOpener m_opener{m_api, m_threads, m_collection};
    CZRDiscovery m_discovery{{m_api, m_threads, m_pump, m_collection, m_opener}};
    CZRWatch m_watch{m_threads, *m_translator, m_stop.GetToken()};
};

} // namespace zrcm
