#include "e2e/harness/Stream.h"

#include "e2e/harness/Recorder.h"

#include <stdexcept>

namespace zrcm::test {

int32_t Require(int32_t result, const std::string& what)
{
    if (result < 0)
        throw std::runtime_error(what + " failed with " + std::to_string(result));
    return result;
}

Response Handle::Exchange(const std::string& request) const
{
    char* pText = nullptr;
    const int32_t status = ZRSendRecvStream(m_pStream, m_id, request.c_str(), &pText, nullptr);
    return {status, pText ? Take(pText) : ""};
}

std::string Handle::AskText(const std::string& request) const
{
    Response response = Exchange(request);
    Require(response.status, request);
    return std::move(response.text);
}

std::string Handle::CapabilityText() const
{
    char* pText = nullptr;
    Require(ZRGetDeviceCapability(m_pStream, m_id, &pText) ? ZR_OK : ZR_ERROR_FAILED,
            "ZRGetDeviceCapability");
    return Take(pText);
}

Element Handle::Settings() const
{
    char* pText = nullptr;
    Require(ZRGetDeviceHandleSetting(m_pStream, m_id, &pText), "ZRGetDeviceHandleSetting");
    return Element::Parse(Take(pText));
}

void Handle::SetTiming(const Timing& timing) const
{
    const Element settings = Settings();
    std::string kept;
    for (const std::string tag : {"Route", "UseProtocol", "IPVer"})
        kept += "<" + tag + ">" + settings.Text(tag) + "</" + tag + ">";
    Require(ZRSetDeviceHandleSetting(m_pStream, m_id, HandleSettings(timing, kept).c_str()),
            "ZRSetDeviceHandleSetting");
}

std::string Handle::Take(char* pText) const
{
    std::string copy = pText;
    void* pBuffer = pText;
    ZRDeleteBuffer(m_pStream, m_id, &pBuffer);
    return copy;
}

Stream::Stream(const char* pDefinitions) : m_pStream(ZRCreateStream())
{
    const int32_t result = ZRInitialize(m_pStream, pDefinitions);
    if (result != ZR_OK)
        ZRDeleteStream(m_pStream);
    Require(result, "ZRInitialize");
}

Handle Stream::Open(const std::string& name, const Timing& timing) const
{
    const std::string settings = HandleSettings(timing);
    return At(Require(ZRCreateDeviceHandle(m_pStream, name.c_str(), settings.c_str()), "Opening " + name));
}

void Stream::Probe(ProbeRecorder& recorder, const std::string& settings) const
{
    Require(ZRSetProbeMode(m_pStream, settings.c_str()), settings);
    Require(ZRProbe(m_pStream, ProbeRecorder::Callback, &recorder) ? ZR_OK : ZR_ERROR_FAILED, "ZRProbe");
}

std::vector<int32_t> Stream::Ids() const
{
    std::vector<int32_t> ids;
    ZRDeviceCollection* pCollection = ZRGetDeviceInfoCollection(m_pStream);
    for (int32_t id = ZRFindFirst(pCollection); id > 0; id = ZRFindNext(pCollection))
        ids.push_back(id);
    return ids;
}

} // namespace zrcm::test
