#include "modules/transport/socket/ZRSock.h"

#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTargetLock.h"
#include "framework/module/ZRModuleInstance.h"
#include "modules/transport/socket/ZRMDSock.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zrcm {

ZR_SIZE_T CZRSock::Read(std::span<uint8_t> buffer)
{
    return ZROperation(kSockModule, [&] {
        const ZRMDSOCK_SOCKET_LIST sockets = beginTransfer();
        m_lastSender.reset();
        const bool single = sockets.size() == 1 && !hasRecvThreads();
        return static_cast<ZR_SIZE_T>(single ? readSingle(buffer, *sockets.front()) : readMulti(buffer));
    });
}

void CZRSock::Write(ZRBytesView bytes)
{
    ZROperation(kSockModule, [&] {
        // The local addresses include those of adapters that are down, whose failure is no news.
        ZRFailure firstFailure;
        bool sent = false;
        for (const auto& socket : beginTransfer()) {
            ZRFailure failure = sendOn(*socket, bytes);
            sent |= !failure;
            if (!firstFailure)
                firstFailure = std::move(failure);
        }
        if (!sent)
            ZRRethrow(std::move(firstFailure));
    });
}

void CZRSock::SetLastPacketStatus(ZRCM_PACKET_STATUS status)
{
    if (m_settings.mode != ZRSocketMode::MultiSelect || status != ZRCM_PACKET_STATUS::Accepted)
        return;
    ZROperation(kSockModule, [&] {
        CZRThreadLock lock(*this);
        // A queued packet can outlive its socket.
        if (std::ranges::find(m_sockets, m_lastPacketSocket) == m_sockets.end())
            return;
        for (const auto& socket : m_sockets) {
            if (socket != m_lastPacketSocket)
                socket->Close();
        }
        m_sockets = {m_lastPacketSocket};
        lock.Unlock();

        setBindAddress(m_lastPacketSocket->GetLocalAddress());
    });
}

// An agent answers from the port that it was asked at. Any other port of its host may be another program
// there, or a forger who has guessed no more than the address.
bool CZRSock::IsLastPacketFromStranger() const
{
    return m_settings.castType == ZRCastType::Unicast && m_lastSender &&
           (m_lastSender->GetPort() != m_settings.destination.GetPort() ||
            !std::ranges::equal(m_lastSender->GetAddressBytes(), m_settings.destination.GetAddressBytes()));
}

// Returns the open sockets, at least one. Should the stream be closed meanwhile, their operations fail.
ZRMDSOCK_SOCKET_LIST CZRSock::beginTransfer()
{
    CZRThreadLock lock(*this);
    ZRMDSOCK_SOCKET_LIST sockets = m_sockets;
    lock.Unlock();

    if (sockets.empty())
        ZRRaise<EZROpenException>(kSockModule, GetClassName(), 0U);
    GetInstance().RaiseIfStopped();
    m_settings.getParams(GetInstance());
    return sockets;
}

size_t CZRSock::readSingle(std::span<uint8_t> buffer, CZRSocket& socket)
{
    size_t count = 0;
    CZRSocketAddress sender;
    ZRFailure failure = ZRTry(kSockModule, [&] {
        waitRecv(socket);
        count = m_settings.protocol == ZRSocketProtocol::Tcp ? socket.Recv(buffer)
                                                             : socket.RecvFrom(buffer, &sender);
    });
    GetInstance().RaiseIfStopped();
    if (failure)
        ZRRethrow(std::move(failure));
    setFromAddress(sender);
    return count;
}

void CZRSock::waitRecv(CZRSocket& socket) const
{
    const bool unlimited = m_settings.call.retry < 1;
    const int32_t timeout = unlimited ? std::numeric_limits<int32_t>::max() : m_settings.call.timeout;
    int32_t waitsLeft = m_settings.call.retry;
    while (ZRFailure failure = ZRTry(kSockModule, [&] { socket.WaitReadable(timeout); })) {
        if (!ZRAs<EZRTimeoutException>(failure) || (!unlimited && --waitsLeft == 0))
            ZRRethrow(std::move(failure));
    }
}

bool CZRSock::hasRecvThreads() const
{
    const CZRThreadLock lock(*this);
    return !m_recvThreads.empty();
}

// Once for each opening, and for all sockets or none. A stream that has just been closed has no sockets.
void CZRSock::startRecvThreads(size_t bufferSize)
{
    const CZRThreadLock lock(*this);
    if (!m_recvThreads.empty())
        return;
    std::list<CZRSockRecvThread> threads;
    for (const auto& socket : m_sockets)
        threads.emplace_back(m_queue, socket, m_settings.recvInterval, bufferSize).StartWithData(nullptr);
    m_recvThreads = std::move(threads);
}

size_t CZRSock::readMulti(std::span<uint8_t> buffer)
{
    startRecvThreads(buffer.size());
    const std::optional<ZRMDSOCK_RECV_PACKET> packet = m_queue.Pop(m_settings.call.timeout);
    GetInstance().RaiseIfStopped();
    if (!packet)
        return 0;
    if (packet->data.size() > buffer.size())
        ZRRaise<EZRCommunicationException>(kSockModule, platform::kErrorMessageSize,
                                           packet->sender.GetHost());

    std::ranges::copy(packet->data, buffer.begin());
    m_lastPacketSocket = packet->socket;
    setFromAddress(packet->sender);
    return packet->data.size();
}

// Returns the failure of the socket, if any. Every other failure is raised.
ZRFailure CZRSock::sendOn(CZRSocket& socket, ZRBytesView bytes)
{
    for (int32_t attempts = 1;; ++attempts) {
        ZRFailure failure = ZRTry(kSockModule, [&] {
            if (m_settings.protocol == ZRSocketProtocol::Tcp)
                socket.Send(bytes);
            else
                socket.SendTo(bytes, m_settings.destination);
        });
        if (!failure)
            return nullptr;
        const auto* pError = ZRAs<EZRCommunicationException>(failure);
        if (!pError)
            ZRRethrow(std::move(failure));

        GetInstance().RaiseIfStopped();
        if (!isRetryWanted("IsRetryForWriteError", *pError) || attempts >= m_settings.call.errorRetryCount)
            return failure;
        waitBeforeRetry();
    }
}

void CZRSock::setFromAddress(const CZRSocketAddress& sender)
{
    if (m_settings.protocol != ZRSocketProtocol::Udp)
        return;
    m_lastSender = sender;

    const CZRTargetLock target(GetInstance().GetParams().GetTarget());
    if (CZRProperty* pHost = target.GetProperty(m_settings.fromAddressPath, true))
        pHost->SetString(sender.GetHost());
    if (CZRProperty* pPort = target.GetProperty(m_settings.fromPortPath, true))
        pPort->SetLong(static_cast<int32_t>(sender.GetPort()));
}

// A later instance with the same path binds to it, and so reaches the device where it was found.
void CZRSock::setBindAddress(const CZRSocketAddress& address)
{
    const CZRTargetLock target(GetInstance().GetParams().GetTarget());
    if (CZRProperty* pProperty = target.GetProperty(m_settings.bindAddressPath, true))
        pProperty->SetSocketAddress(address);
}

} // namespace zrcm
