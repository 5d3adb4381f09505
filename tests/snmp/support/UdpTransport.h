/*
 * Carries the datagrams of a manager over a real UDP socket through its send and receive
 * callbacks. Both share a map from host text to address: receiving stores where a peer wrote from,
 * and sending looks the address up there. The receive callback also charges the time it waited to
 * the budget that the manager passes in.
 */
#pragma once

#include "foundation/error/ZROperation.h"
#include "foundation/net/ZRSocket.h"
#include "platform/Clock.h"
#include "snmp/manager/TarnSnmpSyncManager.h"

#include <map>

namespace zrcm::test {

// A manager with one session over a real socket. Peers are IPv4 addresses; one that has never sent anything
// is reached at port 161.
class UdpTransport
{
public:
    explicit UdpTransport(const snmp::CTarnRetryInfo& retryInfo)
    {
        // Winsock has to run before a socket can be opened, and the destructor goes the opposite
        // way.
        CZRSocket::StartupWinsock();
        m_socket.Open(ZRSocketProtocol::Udp, CZRSocketAddress());
        m_socket.SetBroadcast(1, true);
        manager.RegistCallbackFunc(snmp::kCallbackSend, Send, this);
        manager.RegistCallbackFunc(snmp::kCallbackReceive, Receive, this);
        session = manager.OpenSession(this, 1400, retryInfo);
    }

    ~UdpTransport()
    {
        m_socket.Close();
        CZRSocket::CleanupWinsock();
    }

    uint32_t GetPort() const { return m_socket.GetBoundPort(); }

    snmp::CTarnSnmpSyncManager manager;
    uint32_t session = 0;

private:
    static int32_t Send(void* pContext, void* pRecord)
    {
        auto& self = *static_cast<UdpTransport*>(pContext);
        const auto& param = *static_cast<snmp::TarnSendParam*>(pRecord);
        // An address that Receive has stored is left as it is, so a peer that wrote from port 5000
        // is answered there and not at 161.
        const auto peer = self.m_peers.try_emplace(param.peer, ZRSocketProtocol::Udp, param.peer, 161).first;
        self.m_socket.SendTo(param.data, peer->second);
        return 0;
    }

    static int32_t Receive(void* pContext, void* pRecord)
    {
        auto& self = *static_cast<UdpTransport*>(pContext);
        auto& param = *static_cast<snmp::TarnRecvParam*>(pRecord);
        // The wait is charged to the budget and capped at what is left: 1010 ms out of 1000 leave
        // 0 instead of wrapping round. A wait that fails counts as a timeout and leaves the budget
        // as it was.
        const uint32_t start = platform::GetTick();
        if (ZRTry("test", [&] { self.m_socket.WaitReadable(static_cast<int32_t>(*param.remaining)); }))
            return snmp::kCallbackTimeout;
        *param.remaining -= std::min(*param.remaining, platform::GetTick() - start);

        CZRSocketAddress sender;
        // The count returned by RecvFrom cuts the view down to the bytes that arrived, as the
        // buffer may still hold the rest of a longer datagram.
        param.data.Assign(ZRBytesView(self.m_buffer).first(self.m_socket.RecvFrom(self.m_buffer, &sender)));
        param.peer = std::string_view(sender.GetHost());
        // The latest address replaces an older one, so a peer that changes its port stays
        // reachable.
        self.m_peers.insert_or_assign(param.peer, sender);
        return 0;
    }

    CZRSocket m_socket;
    // The length field of UDP has 16 bits, so no datagram is larger than this.
    ZRBytes m_buffer = ZRBytes(0xFFFF);
    std::map<std::string, CZRSocketAddress> m_peers;
};

} // namespace zrcm::test
