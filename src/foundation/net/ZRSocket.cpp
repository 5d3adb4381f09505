#include "foundation/net/ZRSocket.h"

#include "foundation/error/ZROperation.h"
#include "platform/Socket.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace zrcm {
namespace {

using platform::AddressFamily;
using platform::Socket;
using platform::SocketOption;
using platform::SocketType;
using platform::SystemError;

std::mutex g_startupMutex;
uint32_t g_startupCount = 0;

[[noreturn]] void Fail(SystemError error, std::string_view addressText = {})
{
    ZRRaise<EZRCommunicationException>(kStdModule, error, addressText);
}

void Check(SystemError error, std::string_view addressText = {})
{
    if (error)
        Fail(error, addressText);
}

template <typename T>
T ValueOf(platform::Result<T> result, std::string_view addressText = {})
{
    Check(result.error, addressText);
    return std::move(result.value);
}

size_t ReceivedCount(const platform::Result<size_t>& result, std::string_view addressText = {})
{
    if (ValueOf(result, addressText) == 0)
        ZRRaise<EZROpenException>(kStdModule, addressText, 0U);
    return result.value;
}

const ZRAddrInfo& RecordOf(const CZRSocketAddress& address, const ZRAddrInfo& hints)
{
    const ZRAddrInfo* pRecord = address.GetAddrInfo(&hints);
    if (!pRecord)
        Fail(address.GetResolveError(), address.GetHost());
    return *pRecord;
}

using SocketResult = platform::Result<std::unique_ptr<Socket>>;

SocketResult CreateBound(const ZRAddrInfo& local)
{
    SocketResult result = Socket::Create(local.endpoint.family, local.type);
    if (!result.error)
        result.error = result.value->Bind(local.endpoint);
    return result;
}

// A socket whose connect has failed is good for nothing, so each record of the peer gets a new one.
SocketResult CreateConnected(const ZRAddrInfo& local, const CZRSocketAddress& peer)
{
    const auto records = peer.GetAddrInfoList(&local);
    SocketResult result{nullptr, peer.GetResolveError()};
    for (const ZRAddrInfo& record : records) {
        result.value.reset();
        result = CreateBound(local);
        if (!result.error)
            result.error = result.value->Connect(record.endpoint);
        if (!result.error)
            break;
    }
    return result;
}

void EnlargeBuffer(Socket& socket, SocketOption buffer, int32_t size)
{
    if (size > ValueOf(socket.GetOption(buffer)))
        Check(socket.SetOption(buffer, size));
}

void SetHopLimit(Socket& socket, SocketOption option, uint32_t ttl, std::string_view addressText = {})
{
    Check(socket.SetOption(option, static_cast<int32_t>(ttl)), addressText);
}

} // namespace

// What the copies of a socket share. Each call holds the system's socket while it runs, so the
// handle is given back only when the last of them has left.
class CZRSocket::Handle
{
public:
    explicit Handle(std::unique_ptr<Socket> socket) : m_socket(std::move(socket)) {}

    std::shared_ptr<Socket> Get() const
    {
        const std::lock_guard lock(m_mutex);
        return m_socket;
    }

    void Close()
    {
        const std::lock_guard lock(m_mutex);
        if (const auto socket = std::exchange(m_socket, nullptr))
            socket->Shutdown();
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<Socket> m_socket;
};

void CZRSocket::StartupWinsock()
{
    const std::lock_guard lock(g_startupMutex);
    if (g_startupCount == 0) {
        Check(platform::StartSockets());
        const SystemError probeError = Socket::Create(AddressFamily::IPv4, SocketType::Datagram).error;
        if (probeError) {
            platform::StopSockets();
            Fail(probeError);
        }
    }
    ++g_startupCount;
}

void CZRSocket::CleanupWinsock()
{
    const std::lock_guard lock(g_startupMutex);
    if (g_startupCount > 0 && --g_startupCount == 0)
        platform::StopSockets();
}

void CZRSocket::Open(ZRSocketProtocol protocol, const CZRSocketAddress& bindAddress,
                     const CZRSocketAddress* pConnectAddress, int32_t receiveBufferSize,
                     int32_t sendBufferSize)
{
    if (IsOpen())
        return;
    m_protocol = protocol;
    m_bound = false;
    if (CZRSocketAddress::IsAddrInfoAvailable())
        OpenResolved(bindAddress, protocol == ZRSocketProtocol::Tcp ? pConnectAddress : nullptr);
    else
        OpenClassic();

    if (protocol == ZRSocketProtocol::Udp) {
        const auto socket = Use();
        EnlargeBuffer(*socket, SocketOption::SendBufferSize, sendBufferSize);
        EnlargeBuffer(*socket, SocketOption::ReceiveBufferSize, receiveBufferSize);
    }
}

void CZRSocket::OpenResolved(const CZRSocketAddress& bindAddress, const CZRSocketAddress* pConnectAddress)
{
    const auto records = bindAddress.GetAddrInfoList();
    SystemError lastError = bindAddress.GetResolveError();
    for (const ZRAddrInfo& local : records) {
        // The peer is resolved through a copy, lest the family of one record bind the next.
        const CZRSocketAddress peer = pConnectAddress ? *pConnectAddress : CZRSocketAddress();
        auto [socket, error] = pConnectAddress ? CreateConnected(local, peer) : CreateBound(local);
        lastError = error;
        if (error)
            continue;
        m_peerAddress = peer;
        m_localAddress = bindAddress;
        m_localRecord = local;
        m_handle = std::make_shared<Handle>(std::move(socket));
        m_bound = true;
        return;
    }
    const bool peerFailed = pConnectAddress && !records.empty();
    Fail(lastError, peerFailed ? pConnectAddress->GetHost() : bindAddress.GetHost());
}

void CZRSocket::OpenClassic()
{
    if (m_protocol > ZRSocketProtocol::Ipx)
        return;
    const auto family = m_protocol == ZRSocketProtocol::Ipx ? AddressFamily::Ipx : AddressFamily::IPv4;
    const auto type = m_protocol == ZRSocketProtocol::Tcp ? SocketType::Stream : SocketType::Datagram;
    m_handle = std::make_shared<Handle>(ValueOf(Socket::Create(family, type)));
    m_localRecord = {{family}, type};
}

bool CZRSocket::IsOpen() const
{
    return m_handle && m_handle->Get();
}

void CZRSocket::Close()
{
    if (m_handle)
        m_handle->Close();
}

CZRSocketAddress CZRSocket::GetLocalAddress() const
{
    CZRSocketAddress address = m_localAddress;
    if (!IsOpen())
        address.FreeAddrInfo();
    return address;
}

uint32_t CZRSocket::GetBoundPort() const
{
    return ValueOf(Use()->GetLocalEndpoint()).port;
}

void CZRSocket::Bind(const CZRSocketAddress* pAddress)
{
    if (m_bound)
        return;
    const CZRSocketAddress address = pAddress ? *pAddress : CZRSocketAddress(m_protocol, 0, false);
    const auto socket = Use(address.GetHost());
    Check(socket->Bind(RecordOf(address, m_localRecord).endpoint), address.GetHost());
    m_localAddress = address;
    m_bound = true;
}

void CZRSocket::Connect(const CZRSocketAddress& peer)
{
    m_peerAddress = peer;
    const auto socket = Use(peer.GetHost());
    Check(socket->Connect(RecordOf(m_peerAddress, m_localRecord).endpoint), peer.GetHost());
}

void CZRSocket::Listen(int32_t backlog)
{
    Check(Use()->Listen(backlog));
}

CZRSocket CZRSocket::Accept()
{
    CZRSocket accepted;
    accepted.m_handle = std::make_shared<Handle>(ValueOf(Use()->Accept()));
    return accepted;
}

void CZRSocket::SetMulticast(uint32_t ttl, std::string_view interfaceHost)
{
    const auto socket = Use(interfaceHost);
    if (!interfaceHost.empty()) {
        const CZRSocketAddress address(m_protocol, interfaceHost, 0);
        Check(socket->SetMulticastInterface(address.GetAddressBytes()), interfaceHost);
    }
    const auto option = IsIPv6() ? SocketOption::IPv6MulticastHops : SocketOption::IPv4MulticastTimeToLive;
    SetHopLimit(*socket, option, ttl, interfaceHost);
}

void CZRSocket::SetTTL(uint32_t ttl, std::string_view addressText)
{
    if (!IsIPv6()) {
        SetHopLimit(*Use(), SocketOption::IPv4TimeToLive, ttl);
        return;
    }
    const auto socket = Use(addressText);
    SetHopLimit(*socket, SocketOption::IPv6MulticastHops, ttl, addressText);
    SetHopLimit(*socket, SocketOption::IPv6UnicastHops, ttl, addressText);
}

void CZRSocket::SetBroadcast(uint32_t ttl, bool enable)
{
    const auto socket = Use();
    Check(socket->SetOption(SocketOption::Broadcast, enable ? 1 : 0));
    SetHopLimit(*socket, SocketOption::IPv4TimeToLive, ttl);
}

size_t CZRSocket::Send(ZRBytesView bytes)
{
    const std::string_view peer = m_peerAddress.GetHost();
    const auto socket = Use(peer);
    size_t sent = 0;
    do {
        sent += ValueOf(socket->Send(bytes.subspan(sent), nullptr), peer);
    } while (sent < bytes.size());
    return sent;
}

size_t CZRSocket::SendTo(ZRBytesView bytes, const CZRSocketAddress& destination)
{
    const auto socket = Use(destination.GetHost());
    const ZRSockAddr& endpoint = RecordOf(destination, m_localRecord).endpoint;
    return ValueOf(socket->Send(bytes, &endpoint), destination.GetHost());
}

size_t CZRSocket::Recv(std::span<uint8_t> buffer)
{
    const std::string_view peer = m_peerAddress.GetHost();
    return ReceivedCount(Use(peer)->Receive(buffer, nullptr), peer);
}

size_t CZRSocket::RecvFrom(std::span<uint8_t> buffer, CZRSocketAddress* pSender)
{
    ZRSockAddr sender;
    const size_t count = ReceivedCount(Use()->Receive(buffer, &sender));
    if (pSender && CZRSocketAddress::IsAddrInfoAvailable())
        pSender->AttachSockAddr(sender);
    else if (pSender)
        pSender->SetFromSockAddr(sender);
    return count;
}

bool CZRSocket::WaitReadable(int32_t timeoutMs, std::string_view addressText)
{
    const SystemError error = Use(addressText)->WaitReadable(static_cast<uint32_t>(std::max(timeoutMs, 0)));
    if (error == platform::kErrorTimedOut)
        ZRRaise<EZRTimeoutException>(kStdModule);
    Check(error, addressText);
    return true;
}

std::shared_ptr<Socket> CZRSocket::Use(std::string_view addressText) const
{
    auto socket = m_handle ? m_handle->Get() : nullptr;
    if (!socket)
        Fail(platform::kErrorNotSocket, addressText);
    return socket;
}

bool CZRSocket::IsIPv6() const
{
    return m_localRecord.endpoint.family == AddressFamily::IPv6;
}

} // namespace zrcm
