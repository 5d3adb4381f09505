#pragma once

#include "foundation/ZRTypes.h"
#include "foundation/net/ZRSocketAddress.h"

#include <memory>
#include <span>
#include <string_view>

namespace zrcm {

namespace platform {
class Socket;
}

// A UDP, TCP or IPX socket. A failure raises EZRCommunicationException with the Winsock code, which
// is 10038 for any use of a socket that is not open.
//
// Copies name the same socket, and destroying one does not close it for the others. Close on any
// of them closes all and at once ends their waiting calls. Open, Bind, Connect and assignment need
// the object to themselves; every other operation may run on several threads at once.
class CZRSocket
{
public:
    // Counted: sockets work from the first StartupWinsock to the last CleanupWinsock.
    static void StartupWinsock();
    static void CleanupWinsock();

    // Binds to the first resolution of the bind address that works and, for TCP with a connect
    // address, connects. In classic mode it only makes the socket: Bind and Connect must follow.
    // The buffer sizes apply to UDP and only ever enlarge. Does nothing on an open socket.
    void Open(ZRSocketProtocol protocol, const CZRSocketAddress& bindAddress,
              const CZRSocketAddress* pConnectAddress = nullptr, int32_t receiveBufferSize = 0,
              int32_t sendBufferSize = 0);
    bool IsOpen() const;
    // Raises nothing. The object can be opened again; copies made earlier stay closed.
    void Close();

    ZRSocketProtocol GetProtocol() const { return m_protocol; }
    // The address as it was given for binding, so its port is 0 where the system chose one.
    CZRSocketAddress GetLocalAddress() const;
    // The port that the socket really has.
    uint32_t GetBoundPort() const;

    // Does nothing on a bound socket. No address means any IPv4 address and port.
    void Bind(const CZRSocketAddress* pAddress);
    void Connect(const CZRSocketAddress& peer);
    void Listen(int32_t backlog);
    // Waits for a connection. The result has the socket, but neither addresses nor the protocol.
    CZRSocket Accept();

    // Without an interface host the system chooses the interface.
    void SetMulticast(uint32_t ttl, std::string_view interfaceHost = {});
    // On IPv6, both the unicast and the multicast hop limit. Here and below, the address text only
    // goes into the exception.
    void SetTTL(uint32_t ttl, std::string_view addressText = {});
    void SetBroadcast(uint32_t ttl, bool enable);

    // Sends all the bytes or raises.
    size_t Send(ZRBytesView bytes);
    // The destination is resolved in the socket's own family and keeps that resolution.
    size_t SendTo(ZRBytesView bytes, const CZRSocketAddress& destination);

    // These wait for at least one byte. A closed connection or an empty datagram raises
    // EZROpenException, a datagram larger than the buffer fails with 10040, and an earlier datagram
    // that met a closed port with 10054.
    size_t Recv(std::span<uint8_t> buffer);
    size_t RecvFrom(std::span<uint8_t> buffer, CZRSocketAddress* pSender);

    // Returns true once a receive would not wait, or raises EZRTimeoutException. A time-out of 0 or
    // less only looks.
    bool WaitReadable(int32_t timeoutMs, std::string_view addressText = {});

private:
    class Handle;

    void OpenResolved(const CZRSocketAddress& bindAddress, const CZRSocketAddress* pConnectAddress);
    void OpenClassic();
    std::shared_ptr<platform::Socket> Use(std::string_view addressText = {}) const;
    bool IsIPv6() const;

    std::shared_ptr<Handle> m_handle;
    ZRSocketProtocol m_protocol = ZRSocketProtocol::Udp;
    CZRSocketAddress m_localAddress;
    CZRSocketAddress m_peerAddress;
    ZRAddrInfo m_localRecord; // The resolution of m_localAddress that was bound.
    bool m_bound = false;
};

} // namespace zrcm
