#pragma once

#include "foundation/net/ZRSocket.h"
#include "foundation/stream/ZRStream.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "support/Failures.h"
#include "support/Framework.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <map>
#include <stdexcept>
#include <string>

namespace zrcm::test {

// For a wait that must end through an event.
inline constexpr int32_t kLongWaitMs = 120'000;

// A plain UDP socket for the stream to talk to.
class Peer
{
public:
    explicit Peer(const std::string& host, uint32_t port = 0)
    {
        m_socket.Open(ZRSocketProtocol::Udp, {ZRSocketProtocol::Udp, host, port});
    }

    int32_t Port() const { return static_cast<int32_t>(m_socket.GetBoundPort()); }

    std::string Receive()
    {
        ZRBytes buffer(1024);
        m_socket.WaitReadable(kLongWaitMs);
        buffer.resize(m_socket.RecvFrom(buffer, &sender));
        return std::string(ZRAsText(buffer));
    }

    void SendTo(const CZRSocketAddress& address, std::string_view text)
    {
        m_socket.SendTo(ZRAsBytes(text), address);
    }
    void Reply(std::string_view text) { SendTo(sender, text); }

    // Of the datagram received last.
    CZRSocketAddress sender;

private:
    CZRSocket m_socket;
};

// A peer on the far side of one of the lab's networks. Under Wine a socket bound to an interface's address
// talks through that interface only, which a peer on the computer itself is not behind.
class FarPeer
{
public:
    static constexpr uint16_t kPort = 4000;

    FarPeer(Lab& lab, const LabNetwork& network, int index = 10)
        : m_device(lab.AddPeer(network.Address(index), {{"port", std::to_string(kPort)}}))
    {}

    const std::string& Host() const { return m_device.Address(); }
    CZRSocketAddress Address() const { return {ZRSocketProtocol::Udp, Host(), kPort}; }

    // The next datagram that arrived here, once it has.
    LabDatagram Receive()
    {
        if (!m_device.WaitFor("", ++m_received))
            throw std::runtime_error("nothing arrived at " + Host());
        LabDatagram datagram = m_device.Received().at(m_received - 1);
        sender = {ZRSocketProtocol::Udp, datagram.source, datagram.sourcePort};
        return datagram;
    }

    void SendTo(const CZRSocketAddress& address, std::string_view text) const
    {
        m_device.Send(std::string(address.GetHost()), static_cast<uint16_t>(address.GetPort()), text);
    }

    // Of the datagram received last.
    CZRSocketAddress sender;

private:
    LabDevice m_device;
    size_t m_received = 0;
};

// A socket instance that the test itself uses, as a protocol would.
class SockFixture : public testing::Test
{
protected:
    using Constants = std::map<std::string, std::string>;

    // The scripts count their calls in the constant "asked", and answer as the constant "again" says.
    SockFixture()
    {
        framework.Add<CZRMDSock>("ZRMDSock")
            .Load({R"(
            <ModuleMapping><Instance name="Socket" module="ZRMDSock"/></ModuleMapping>)"},
                  R"(
            bool IsRetryForOpenError(long errCode) { return Ask("open", errCode); }
            bool IsRetryForWriteError(long errCode) { return Ask("write", errCode); }
            bool Ask(string what, long errCode)
            {
                SetConst("asked", GetConst("asked") + what + " " + errCode + ";");
                return GetConst("again", "", "ZRMDSock") == "yes";
            })");
    }

    void Create(const Constants& constants)
    {
        instance = framework.Controller().CreateModuleInstance(&framework.Target(), "Socket");
        for (const std::string& name : std::exchange(m_constantNames, {}))
            framework.Controller().SetConst(name, std::nullopt, "ZRMDSock");
        framework.Controller().SetConst("timeout", std::to_string(kLongWaitMs));
        for (const auto& [name, value] : constants) {
            framework.Controller().SetConst(name, value, "ZRMDSock");
            m_constantNames.push_back(name);
        }
        stream = &instance->GetSendStream();
    }

    void Open(const Constants& constants)
    {
        Create(constants);
        stream->Open(ZR_OPEN_READWRITE);
    }

    template <class Value>
    void SetParam(std::string_view name, Value value)
    {
        instance->GetParams().GetParam(name, true)->SetValue(CZRVariant(value));
    }

    std::string Read(size_t bufferSize = 64)
    {
        ZRBytes buffer(bufferSize);
        buffer.resize(stream->Read(buffer));
        return std::string(ZRAsText(buffer));
    }

    // What the scripts were asked since the last time.
    std::string TakeAsked()
    {
        const CZRString asked = framework.Controller().GetConst("asked").value_or("");
        if (!asked.IsEmpty())
            framework.Controller().SetConst("asked", std::nullopt);
        return std::string(asked);
    }

    Framework framework;
    ZRInstancePtr instance;
    IZRStream* stream = nullptr;

private:
    std::vector<std::string> m_constantNames;
};

} // namespace zrcm::test
