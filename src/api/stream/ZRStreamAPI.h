#pragma once

#include "api/stream/ZRSession.h"

#include <mutex>

// The public interface's name for a CZRStreamAPI.
struct ZRStream
{};

namespace zrcm {

// The stream. Each operation is the export of the same name, which zrcm.h describes, and none raises.
class CZRStreamAPI : public ZRStream
{
public:
    explicit CZRStreamAPI(ZRStreamComponents components) : m_components(std::move(components)) {}
    CZRStreamAPI(const CZRStreamAPI&) = delete;
    CZRStreamAPI& operator=(const CZRStreamAPI&) = delete;
    ~CZRStreamAPI() { Terminate(); }

    int32_t Initialize(const char* pPath);
    int32_t Terminate();

    int32_t SetProbeMode(const char* pSettings);
    CZRDeviceInfoCollection* Probe(ZRProbeCallback callback, void* pContext);
    void StopProbe();
    CZRDeviceInfoCollection* GetDeviceInfoCollection();
    bool GetDeviceCapability(int32_t id, char** ppText);

    int32_t CreateDeviceHandle(const char* pName, const char* pSettings);
    int32_t DeleteDeviceHandle(int32_t id);
    int32_t GetDeviceHandleSetting(int32_t id, char** ppText);
    int32_t SetDeviceHandleSetting(int32_t id, const char* pSettings);

    int32_t SendStream(int32_t id, const char* pRequest);
    int32_t RecvStream(int32_t id, char** ppBuffer, uint32_t size, ZRReceiveCallback callback);
    int32_t SendRecvStream(int32_t id, const char* pRequest, char** ppBuffer, ZRReceiveCallback callback);
    int32_t RecvCancel(int32_t id);
    int32_t GetRecvStatus(int32_t id);
    int32_t GetRecvDataSize(int32_t id);
    int32_t DeleteBuffer(int32_t id, void** ppBuffer);

    int32_t SetStatePolling(int32_t id, const char* pSettings, ZRPollingCallback callback);

private:
    // Run `body`, which returns a result code, while Terminate leaves the session in place. They check, in
    // this order, that the stream is initialised, that the arguments are valid and that the id is in use.
    template <class Body>
    int32_t WithSession(bool argumentsValid, Body body);
    template <class Body>
    int32_t WithHandle(int32_t id, bool argumentsValid, Body body);

    const ZRStreamComponents m_components;
    // It lasts as long as the stream, so that the caller's pointer to it stays good after ZRTerminate.
    CZRDeviceInfoCollection m_collection;

    // Never held while waiting for another thread.
    std::mutex m_mutex;
    std::unique_ptr<CZRSession> m_session;
    bool m_terminating = false;
    ZRProbeSettings m_probeSettings;
    ZRProbeCallback m_probeCallback = nullptr;
};

} // namespace zrcm
