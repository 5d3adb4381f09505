#pragma once

#include "modules/webservice/http/ZRHTTPMessage.h"
#include "modules/webservice/http/ZRHTTPUDPSession.h"

namespace zrcm {

class CZRModuleInstance;
class CZRStopWatch;
struct ZRHTTPUDPSettings;

// One request and its response, as HTTP messages of a datagram each, with one outstanding at a time:
//
//     POST a slice of the body             200 or 206, and 303 with a location after the last
//     GET the location, from byte 0        206 with a range of the response; 416 or 503 if it is not ready
//     GET, acknowledging that range        206 with the next, and 200 with the last
//     POST the location, without a body    200
//
// Nothing is repeated after a loss. Silence or an error status is followed by one abort message, so that the
// peer can forget the exchange. A time-out then raises EZRTimeoutException, and a stopped socket raises
// EZRStopFunctionException at any point.
class CZRHTTPUDPExchange
{
public:
    CZRHTTPUDPExchange(CZRModuleInstance& socket, const ZRHTTPUDPSettings& settings);

    // True when the peer has named the location of the response.
    bool sendRequest(ZRBytesView body);
    // The whole body, once the peer has confirmed the end of the exchange.
    std::optional<std::string> recvResponse();
    // The reply that ended the body.
    const CZRHTTPMessage& GetLastDataReply() const { return m_responseMessage; }

    // Decodes a datagram into the message. Returns its session query, or nothing when it is no reply.
    static std::optional<ZRSessionQuery> parseMessage(std::string_view datagram, CZRHTTPMessage& message);

private:
    enum class Step { Next, Done, Failed, Abort };

    struct Download
    {
        std::string body;
        // The range to acknowledge when its total is known, and otherwise the range to ask for.
        ZRHTTPRange range{.last = ZRHTTPRange::kUnknown};
        bool complete = false;
    };

    // Each builds the next request. The first returns the length of its slice.
    size_t makeSliceMessage(ZRBytesView body, size_t position);
    void makeRangeMessage(const ZRHTTPRange& range);
    void makeMessage(std::string_view method, bool aborts);
    void setSessionQuery(std::string_view method, bool aborts);
    void addRequestHeaders(size_t contentLength);

    bool takeLocation();
    Step downloadNext(Download& download, CZRStopWatch& watch);
    static bool takeRange(const CZRHTTPMessage& reply, Download& download);
    bool abortExchange();

    bool writeMessage();
    bool awaitReply(CZRHTTPMessage& reply, CZRStopWatch& watch);
    std::optional<size_t> readDatagram(std::span<uint8_t> buffer);

    CZRModuleInstance& m_socket;
    const ZRHTTPUDPSettings& m_settings;
    CZRHTTPUDPSession m_session;
    std::string m_requestURI;
    CZRHTTPMessage m_requestMessage;
    CZRHTTPMessage m_responseMessage;
    bool m_peerAborts = false; // as the last reply said
};

} // namespace zrcm
