#pragma once

#include "e2e/harness/Documents.h"
#include "e2e/harness/Element.h"
#include "e2e/harness/Package.h"

#include <zrcm/zrcm.h>

#include <string>
#include <vector>

// The public interface, wrapped for tests and benchmarks. Where an operation returns no result code, a
// failure throws std::runtime_error.
namespace zrcm::test {

class ProbeRecorder;

// Throws for a negative result, and returns any other.
int32_t Require(int32_t result, const std::string& what);

struct Response
{
    int32_t status = ZR_OK;
    std::string text;
};

// Refers to an id, which belongs to its stream.
class Handle
{
public:
    Handle(ZRStream* pStream, int32_t id) : m_pStream(pStream), m_id(id) {}

    int32_t Id() const { return m_id; }

    // A blocking ZRSendRecvStream.
    Response Exchange(const std::string& request) const;
    // The same, for a request that has to succeed.
    Element Ask(const std::string& request) const { return Element::Parse(AskText(request)); }
    std::string AskText(const std::string& request) const;

    Element Capability() const { return Element::Parse(CapabilityText()); }
    std::string CapabilityText() const;
    Element Settings() const;
    // Keeps the route, the protocols and the IP version.
    void SetTiming(const Timing& timing) const;

private:
    std::string Take(char* pText) const;

    ZRStream* m_pStream;
    int32_t m_id;
};

// An initialised stream. Declare it after the recorders that its callbacks write to.
class Stream
{
public:
    explicit Stream(const char* pDefinitions = nullptr);
    ~Stream() { ZRDeleteStream(m_pStream); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Lets a stream be passed to the library's functions as it is.
    operator ZRStream*() const { return m_pStream; }

    Handle Open(const std::string& name, const Timing& timing = {}) const;
    Handle At(int32_t id) const { return {m_pStream, id}; }
    // Starts a probe, which runs until it is stopped.
    void Probe(ProbeRecorder& recorder, const std::string& settings = ProbeSettings()) const;
    // In the order of ZRFindFirst and ZRFindNext.
    std::vector<int32_t> Ids() const;

private:
    ZRStream* m_pStream;
};

} // namespace zrcm::test
