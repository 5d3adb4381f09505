#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The peers of a test: networks, simulated devices, real SNMP agents and host commands. They are run by the
// server that tests/support/isolate starts, so a Windows program under Wine has them too. Every operation
// returns once its effect holds, and throws std::runtime_error when it fails. Texts may hold any bytes.
// tests/devices/README.md lists each device's settings.
namespace zrcm::test {

class Lab;
class LabConnection;

// Names and values. An SNMP object goes by its OID or its name, and its value is a type letter of snmpset, a
// blank and the value: {"sysLocation", "s Lobby"}. The empty value removes all objects at or below the OID.
using LabSettings = std::vector<std::pair<std::string, std::string>>;

// A link to a namespace of its own: 10.N.0.0/16 and fd00:N::/64, the first network being N = 1. The test's
// side has the first address of each and fe80::1; a device may take any other, or fe80::N:INDEX.
struct LabNetwork
{
    int number = 0;

    // The test's own side: its interface, and its address.
    std::string Interface() const { return "lab" + std::to_string(number); }
    std::string Host() const { return Address(1); }
    std::string Host6() const { return Address6(1); }
    // An address for a device; index is from 2 to 65534.
    std::string Address(int index) const;
    std::string Address6(int index) const;
    std::string Subnet() const { return Address(0); }
    std::string Broadcast() const { return Address(0xFFFF); }
    static std::string Mask() { return "255.255.0.0"; }
};

// A way to spoil replies: {.kind = LabFault::Kind::Drop, .protocol = "zrpc", .times = 1}.
struct LabFault
{
    enum class Kind {
        Drop,        // Sends nothing. The port stays open, so this is silence on every platform.
        Delay,       // Sends the reply after `number` milliseconds.
        Repeat,      // Sends the reply and `number` copies, at least one.
        Stale,       // Sends the previous reply again, then this one.
        Cut,         // Sends the first `number` bytes; a negative number counts from the end.
        Garble,      // Changes `number` bytes, at least one, chosen alike in every run.
        Precede,     // Sends the datagram `text`, then the reply.
        Replace,     // Sends the datagram `text` instead.
        Impersonate, // Sends the reply from the unused address `text`.
        Refuse,      // Sends `number` as ZRPC result, SLP error, SNMP error-status or HTTP status.
        Misdirect,   // Sends the reply with another function code, XID, request-id or client id.
        OtherPort,   // Sends the reply from another port of the address that was asked.
    };
    static constexpr int kAlways = -1;

    Kind kind = Kind::Drop;
    std::string protocol{}; // "zrpc", "slp", "snmp" or "http"; empty for all.
    int skip = 0;           // Replies left alone first.
    int times = kAlways;    // Replies spoilt.
    int percent = 100;      // The chance of each.
    int number = 0;
    std::string text{};
};

struct LabDatagram
{
    std::string source;      // The sender's address.
    uint16_t sourcePort = 0; // And its port.
    std::string destination; // The device's address, or the broadcast or multicast address it was sent to.
    std::string data;
};

struct LabCommandResult
{
    int status = 0;
    std::string output;
    std::string errors;
};

// Refers to a device, which belongs to its lab. Where a protocol is asked for, the empty one means all.
class LabDevice
{
public:
    const std::string& Address() const { return m_address; }

    void Set(const LabSettings& settings) const;
    std::string Get(std::string_view name) const;

    // A stopped device has closed its ports. Starting a running device restarts it.
    void Stop() const;
    void Start() const;

    // The operations below are not for snmpd; put a relay in front of it.

    // Each fault counts every reply of its protocol. Of those that strike one reply, the first added acts.
    void Misbehave(const LabFault& fault) const;
    void Behave() const;

    // The last 10000 datagrams, oldest first.
    std::vector<LabDatagram> Received(std::string_view protocol = {}) const;
    // The same as a capture file, for Run({"tshark", "-r", "-"}, capture).
    std::string Capture(std::string_view protocol = {}) const;
    // Waits until the device has received `count` datagrams in all; false after 30 seconds.
    [[nodiscard]] bool WaitFor(std::string_view protocol, size_t count = 1) const;

    // For a peer: sends the datagram from the device's own address and port.
    void Send(const std::string& host, uint16_t port, std::string_view data) const;

private:
    friend class Lab;
    LabDevice(Lab& lab, std::string id, std::string address);

    Lab* m_pLab;
    std::string m_id;
    std::string m_address;
};

// Owns what was started through it: all of that is gone when the destructor returns. Any thread may call it,
// but calls are served one at a time. A device's address is on loopback (127.0.0.0/8, ::1) or on one of the
// lab's networks.
class Lab
{
public:
    Lab();
    ~Lab();
    Lab(const Lab&) = delete;
    Lab& operator=(const Lab&) = delete;

    LabNetwork AddNetwork();

    // A simulated printer that speaks ZRPC, SLP and SNMP versions 1 and 2c.
    LabDevice AddPrinter(const std::string& address, const LabSettings& settings = {});
    // Printers on the network's addresses from `firstIndex` up.
    std::vector<LabDevice> AddPrinters(const LabNetwork& network, int firstIndex, int count,
                                       const LabSettings& settings = {});
    // A real SNMP agent on port 161, by default with the objects of a full standard printer.
    LabDevice AddSnmpd(const std::string& address, const LabSettings& settings = {});
    // Passes SNMP datagrams to the agent and its answers back.
    LabDevice AddRelay(const std::string& address, const LabDevice& agent);
    // A plain UDP peer on its "port", which hears what is broadcast there too, answers nothing and sends what
    // it is told. Its protocol is "udp".
    LabDevice AddPeer(const std::string& address, const LabSettings& settings = {});
    // A computer that shares a printer. The library needs a network to talk to one.
    LabDevice AddSharingComputer(const std::string& address, const LabSettings& settings = {});

    // Runs a Linux program beside the test, in the lab's folder, and waits for its end.
    LabCommandResult Run(const std::vector<std::string>& command, std::string_view input = {});
    // Writes a file into the lab's folder and returns its Linux path.
    std::string WriteFile(std::string_view name, std::string_view content);

private:
    friend class LabDevice;
    using Words = std::vector<std::string>;

    Words Call(Words request, const LabSettings& settings = {});

    std::mutex m_mutex;
    std::unique_ptr<LabConnection> m_connection;
};

} // namespace zrcm::test
