#pragma once

#include "foundation/ZRTypes.h"
#include "snmp/manager/Callbacks.h"

#include <deque>
#include <memory>
#include <string_view>

namespace zrcm {

class CZRModuleInstance;

namespace snmp {
class CTarnSnmpManager;
}

// Moves the messages of one session of the library, whose handle it is, through a child instance. That is a
// socket, or a tunnel whose method carries one message to a shared printer and brings the answer back.
class CZRSNMPTransport
{
public:
    CZRSNMPTransport(CZRModuleInstance& child, bool tunnel);

    // Gives a manager all that it gets from us: input and output for sessions whose handle is a transport,
    // the trace, and a refusal of all cryptography.
    static void RegisterCallbacks(snmp::CTarnSnmpManager& manager);

    // Tells a tunnel what it is to carry. False when the call names no packet list that could be replaced.
    bool Prepare();
    // The name by which the library knows the agent.
    std::string_view GetPeerName() const;

    // Both answer as a callback does. Failures other than the network's pass through the library.
    int32_t SendPacket(const snmp::TarnSendParam& record);
    int32_t ReceivePacket(snmp::TarnRecvParam& record);

private:
    // These fill the record with one message, and are false if none came.
    bool ReadFromSocket(snmp::TarnRecvParam& record);
    bool ReadFromTunnel(snmp::TarnRecvParam& record);
    void LimitWait(uint32_t milliseconds);

    CZRModuleInstance& m_child;
    const bool m_tunnel;
    std::unique_ptr<uint8_t[]> m_buffer;
    // The library may send several messages before it receives, while the tunnel holds one at a time.
    std::deque<snmp::CTarnOctetString> m_untunnelled;
};

} // namespace zrcm
