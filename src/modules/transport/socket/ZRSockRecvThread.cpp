#include "modules/transport/socket/ZRSockRecvThread.h"

#include "foundation/net/ZRSocket.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "modules/transport/socket/ZRSockPacketQueue.h"

#include <algorithm>
#include <utility>

namespace zrcm {

CZRSockRecvThread::CZRSockRecvThread(CZRSockPacketQueue& queue, std::shared_ptr<CZRSocket> socket,
                                     int32_t waitMs, size_t bufferSize)
    : m_queue(queue),
      m_socket(std::move(socket)),
      m_waitMs(std::max(waitMs, 1)),
      m_buffer(bufferSize)
{}

void CZRSockRecvThread::Run(void* /*pData*/)
{
    while (!IsRequestEnd() && m_socket->IsOpen()) {
        const ZRFailure failure = ZRTry(kSockModule, [&] { ReceivePacket(); });
        if (failure && !IsPassing(failure))
            return;
    }
}

void CZRSockRecvThread::ReceivePacket()
{
    m_socket->WaitReadable(m_waitMs);
    CZRSocketAddress sender;
    const size_t count = m_socket->GetProtocol() == ZRSocketProtocol::Tcp
                             ? m_socket->Recv(m_buffer)
                             : m_socket->RecvFrom(m_buffer, &sender);
    const ZRBytesView data = ZRBytesView(m_buffer).first(count);
    m_queue.Push({sender, m_socket, ZRBytes(data.begin(), data.end())});
}

// Anyone can send a datagram that is empty or too long, or refuse one of ours. That must not leave the
// interface deaf.
bool CZRSockRecvThread::IsPassing(const ZRFailure& failure) const
{
    if (ZRAs<EZRTimeoutException>(failure))
        return true;
    if (m_socket->GetProtocol() != ZRSocketProtocol::Udp)
        return false;
    if (const auto* pError = ZRAs<EZRCommunicationException>(failure))
        return pError->GetSystemErrorCode() == platform::kErrorMessageSize ||
               pError->GetSystemErrorCode() == platform::kErrorConnectionReset;
    return ZRAs<EZROpenException>(failure) != nullptr;
}

} // namespace zrcm
