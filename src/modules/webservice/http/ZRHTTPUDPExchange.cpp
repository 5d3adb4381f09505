#include "modules/webservice/http/ZRHTTPUDPExchange.h"

#include "foundation/error/ZROperation.h"
#include "foundation/thread/ZRStopWatch.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/webservice/http/ZRHTTPUDP.h"
#include "modules/webservice/http/ZRMDHTTPUDP.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <array>

namespace zrcm {
namespace {

constexpr size_t kMaxRequestSize = 1024;
constexpr size_t kMaxReplySize = 4096;
constexpr int32_t kPauseWhenNotReady = 50;

constexpr std::string_view kGet = "GET";
constexpr std::string_view kPost = "POST";

constexpr int32_t kOk = 200;
constexpr int32_t kPartialContent = 206;
constexpr int32_t kSeeOther = 303;
constexpr int32_t kRangeNotSatisfiable = 416;
constexpr int32_t kServiceUnavailable = 503;

bool IsSuccess(const CZRHTTPMessage& reply)
{
    return reply.GetStatusCode() == kOk || reply.GetStatusCode() == kPartialContent;
}

bool NamesRange(const CZRHTTPMessage& reply)
{
    return !reply.GetField(kContentRangeField).value_or("").empty();
}

// A reply that was cut short on its way, or a duplicate, counts as one that never came.
bool IsUnusable(const CZRHTTPMessage& reply, size_t received)
{
    if (IsSuccess(reply) && reply.IsBodyPending())
        return true;
    const std::optional<ZRHTTPRange> range = reply.GetContentRange();
    return reply.GetStatusCode() == kPartialContent && NamesRange(reply) && range && range->first < received;
}

// Anyone can send a datagram that is too long or empty. The socket reports the second as if its connection
// had been closed.
bool IsBadDatagram(const ZRFailure& failure, const IZRStream& socket)
{
    if (const auto* pError = ZRAs<EZRCommunicationException>(failure))
        return pError->GetSystemErrorCode() == platform::kErrorMessageSize;
    return ZRAs<EZROpenException>(failure) && socket.IsOpen();
}

std::string Encode(CZRHTTPMessage& message)
{
    std::string datagram;
    message.Encode(datagram);
    return datagram;
}

CZRStopWatch StartWatch(uint32_t timeout)
{
    CZRStopWatch watch(timeout);
    watch.Start();
    return watch;
}

bool HasRunOut(CZRStopWatch& watch)
{
    watch.Update();
    return watch.IsTimeout();
}

} // namespace

CZRHTTPUDPExchange::CZRHTTPUDPExchange(CZRModuleInstance& socket, const ZRHTTPUDPSettings& settings)
    : m_socket(socket),
      m_settings(settings),
      m_session(settings.toMACAddress),
      m_requestURI(settings.requestURI)
{}

bool CZRHTTPUDPExchange::sendRequest(ZRBytesView body)
{
    for (size_t sent = 0; sent < body.size();) {
        sent += makeSliceMessage(body, sent);
        if (!writeMessage())
            return false;

        CZRStopWatch watch = StartWatch(m_settings.timeout);
        const bool answered = awaitReply(m_responseMessage, watch);
        if (answered && takeLocation())
            return true;
        if (answered && IsSuccess(m_responseMessage)) {
            if (m_peerAborts)
                return false;
            continue;
        }

        if (!abortExchange())
            return false;
        // The answer to the last slice may have been merely late.
        if (takeLocation())
            return true;
        if (!answered)
            ZRRaise<EZRTimeoutException>(kHTTPUDPModule);
        return false;
    }
    return false;
}

bool CZRHTTPUDPExchange::takeLocation()
{
    if (m_responseMessage.GetStatusCode() != kSeeOther)
        return false;
    m_requestURI = CZRMIMEText::Trim(m_responseMessage.GetField("location").value_or(""));
    return true;
}

std::optional<std::string> CZRHTTPUDPExchange::recvResponse()
{
    Download download;
    CZRStopWatch watch = StartWatch(m_settings.timeout);
    Step step = Step::Next;
    while (step == Step::Next)
        step = HasRunOut(watch) ? Step::Abort : downloadNext(download, watch);

    if (step == Step::Done)
        return std::move(download.body);
    if (step == Step::Abort) {
        const bool timedOut = HasRunOut(watch);
        if (abortExchange() && timedOut)
            ZRRaise<EZRTimeoutException>(kHTTPUDPModule);
    }
    return std::nullopt;
}

CZRHTTPUDPExchange::Step CZRHTTPUDPExchange::downloadNext(Download& download, CZRStopWatch& watch)
{
    if (download.complete)
        makeMessage(kPost, false);
    else
        makeRangeMessage(download.range);
    if (!writeMessage())
        return Step::Failed;

    // The last data reply is kept for its content type.
    CZRHTTPMessage closingReply;
    CZRHTTPMessage& reply = download.complete ? closingReply : m_responseMessage;
    do {
        if (!awaitReply(reply, watch))
            return Step::Abort;
    } while (IsUnusable(reply, download.body.size()));

    switch (reply.GetStatusCode()) {
    case kOk:
        if (download.complete)
            return Step::Done;
        download.body.append(ZRAsText(reply.GetContent()));
        download.complete = true;
        break;
    case kPartialContent:
        if (!takeRange(reply, download))
            return Step::Abort;
        break;
    case kRangeNotSatisfiable:
    case kServiceUnavailable: m_socket.SleepUnlessStopped(kPauseWhenNotReady); break;
    default: return Step::Abort;
    }
    return m_peerAborts ? Step::Failed : Step::Next;
}

// False for a range that would leave a hole in the body.
bool CZRHTTPUDPExchange::takeRange(const CZRHTTPMessage& reply, Download& download)
{
    const std::optional<ZRHTTPRange> range = reply.GetContentRange();
    const std::string_view content = ZRAsText(reply.GetContent());
    const size_t received = download.body.size();
    if (!range || (NamesRange(reply) &&
                   (range->first != received || size_t{range->last} + 1 != received + content.size())))
        return false;

    download.body.append(content);
    if (range->total == ZRHTTPRange::kUnknown)
        download.range = {.first = range->last + 1, .last = ZRHTTPRange::kUnknown};
    else
        download.range = *range;
    return true;
}

// False when the message could not be sent. Otherwise the response message holds its answer.
bool CZRHTTPUDPExchange::abortExchange()
{
    makeMessage(kPost, true);
    if (!writeMessage())
        return false;
    CZRStopWatch watch = StartWatch(m_settings.timeout);
    if (!awaitReply(m_responseMessage, watch))
        ZRRaise<EZRTimeoutException>(kHTTPUDPModule);
    return true;
}

size_t CZRHTTPUDPExchange::makeSliceMessage(ZRBytesView body, size_t position)
{
    // The header is measured with every number at its widest.
    const auto total = static_cast<ZR_SIZE_T>(body.size());
    makeMessage(kPost, false);
    addRequestHeaders(total);
    m_requestMessage.SetContentRange({total, total, total});
    const size_t headerSize = Encode(m_requestMessage).size();
    if (headerSize >= kMaxRequestSize)
        ZRRaise<EZRNullObjectException>(kHTTPUDPModule);

    const size_t length = std::min(kMaxRequestSize - headerSize, body.size() - position);
    addRequestHeaders(length);
    m_requestMessage.SetContentRange(
        {static_cast<ZR_SIZE_T>(position), static_cast<ZR_SIZE_T>(position + length - 1), total});
    m_requestMessage.SetContent(body.subspan(position, length));
    return length;
}

void CZRHTTPUDPExchange::makeRangeMessage(const ZRHTTPRange& range)
{
    makeMessage(kGet, false);
    if (static_cast<int32_t>(range.total) > 0)
        m_requestMessage.SetContentRange(range);
    else
        m_requestMessage.SetRange(range.first, range.last);
}

// Without further fields, a POST is the closing message or the abort message.
void CZRHTTPUDPExchange::makeMessage(std::string_view method, bool aborts)
{
    m_requestMessage.Reset();
    setSessionQuery(method, aborts);
    addRequestHeaders(0);
}

// The request line, whose query ties the datagram to the exchange.
void CZRHTTPUDPExchange::setSessionQuery(std::string_view method, bool aborts)
{
    m_requestMessage.SetMethod(method);
    m_requestMessage.SetRequestURI(m_requestURI.empty() ? "/" : m_requestURI);
    m_requestMessage.SetQuery(m_session.MakeQuery(aborts));
}

void CZRHTTPUDPExchange::addRequestHeaders(size_t contentLength)
{
    m_requestMessage.AddField("host", "", true);
    if (contentLength > 0 && !m_settings.contentType.IsEmpty())
        m_requestMessage.AddField(kContentTypeField, m_settings.contentType, true);
    m_requestMessage.SetContentLength(contentLength);
}

// False when the socket cannot be opened or written.
bool CZRHTTPUDPExchange::writeMessage()
{
    const std::string datagram = Encode(m_requestMessage);
    ZRFailure failure = ZRTry(kHTTPUDPModule, [&] {
        IZRStream& stream = m_socket.GetSendStream();
        if (!stream.IsOpen())
            stream.Open(ZR_OPEN_WRITE);
        stream.WriteText(datagram);
        stream.Flush();
    });
    if (!failure)
        return true;

    // A stop closes the socket, and would otherwise pass for a failure to open it.
    m_socket.RaiseIfStopped();
    if (!ZRAs<EZROpenException>(failure) && !ZRAs<EZRIOException>(failure))
        ZRRethrow(std::move(failure));
    return false;
}

// Reads until a reply of this session comes. False when the watch or the socket's own time-out runs out.
bool CZRHTTPUDPExchange::awaitReply(CZRHTTPMessage& reply, CZRStopWatch& watch)
{
    std::array<uint8_t, kMaxReplySize> buffer{};
    while (!HasRunOut(watch)) {
        const std::optional<size_t> size = readDatagram(buffer);
        if (!size)
            break;
        const std::optional<ZRSessionQuery> query = parseMessage(ZRAsText({buffer.data(), *size}), reply);
        if (query && m_session.Accept(*query)) {
            m_peerAborts = query->aborts;
            return true;
        }
    }
    return false;
}

// Nothing on a time-out, and 0 for a datagram that could not be read.
std::optional<size_t> CZRHTTPUDPExchange::readDatagram(std::span<uint8_t> buffer)
{
    IZRStream& stream = m_socket.GetRecvStream();
    size_t size = 0;
    ZRFailure failure = ZRTry(kHTTPUDPModule, [&] { size = stream.Read(buffer); });
    m_socket.RaiseIfStopped();
    if (ZRAs<EZRTimeoutException>(failure))
        return std::nullopt;
    if (failure && !IsBadDatagram(failure, stream))
        ZRRethrow(std::move(failure));
    return size;
}

std::optional<ZRSessionQuery> CZRHTTPUDPExchange::parseMessage(std::string_view datagram,
                                                               CZRHTTPMessage& message)
{
    message.Reset();
    ZRFailure failure = ZRTry(kHTTPUDPModule, [&] { message.Decode(datagram); });
    if (failure && !ZRAs<EZRInvalidParamException>(failure))
        ZRRethrow(std::move(failure));
    if (failure || message.GetMessageKind() < ZRHTTPMessageKind::Header)
        return std::nullopt;
    return CZRHTTPUDPSession::checkSessionQuery(message.GetField("content-location").value_or(""));
}

} // namespace zrcm
