/*
 * Turns each operation on a lab or its devices into a list of words, sends it to the server and
 * reads a list back. A LabDevice holds little more than an id and a pointer to its Lab, so its
 * methods also end in Lab::Call, the one place that uses the connection once it is made. Answers
 * carry nothing that ties them to a request, so Call keeps its mutex from the first byte sent to
 * the last one read. A device must not be used after its Lab is gone.
 */
#include "support/Lab.h"

#include "support/LabConnection.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zrcm::test {
namespace {

// In the order of LabFault::Kind.
constexpr std::array kFaultNames = {"drop",    "delay",   "repeat",      "stale",  "cut",       "garble",
                                    "precede", "replace", "impersonate", "refuse", "misdirect", "other-port"};

uint16_t ServerPort()
{
    const char* pPort = std::getenv("ZRCM_LAB_PORT"); // NOLINT(concurrency-mt-unsafe)
    if (!pPort)
        throw std::runtime_error("lab: run this program through tests/support/isolate");
    return static_cast<uint16_t>(std::stoi(pPort));
}

// Writes four bytes, the highest first: 258 becomes 0, 0, 1, 2. ReadNumber undoes this, so the two
// must change together.
void AppendNumber(std::string& message, size_t number)
{
    for (const int shift : {24, 16, 8, 0})
        message += static_cast<char>(number >> shift);
}

std::string ReadBytes(LabConnection& connection, size_t size)
{
    std::string bytes(size, '\0');
    // One receive may bring only part of the bytes, so it is repeated for the rest. A size of zero
    // returns the empty string without touching the connection.
    for (size_t done = 0; done < size;) {
        const size_t count = connection.Receive(std::span(bytes).subspan(done));
        if (count == 0)
            throw std::runtime_error("lab: the server has gone");
        done += count;
    }
    return bytes;
}

size_t ReadNumber(LabConnection& connection)
{
    size_t number = 0;
    for (const char byte : ReadBytes(connection, sizeof(uint32_t)))
        number = number << 8 | static_cast<uint8_t>(byte);
    return number;
}

// tests/devices/control.py describes the messages.
void WriteMessage(LabConnection& connection, const std::vector<std::string>& words)
{
    // Sends the number of words, then each word after its length. The words "get" and "7" take 4 +
    // 4 + 3 + 4 + 1 = 16 bytes. As lengths mark the ends, a word may be empty or hold zero bytes.
    std::string message;
    AppendNumber(message, words.size());
    for (const std::string& word : words) {
        AppendNumber(message, word.size());
        message += word;
    }
    // A send may take only part of the text, so what it took is cut off the front until nothing is
    // left.
    for (std::string_view rest = message; !rest.empty();) {
        const size_t count = connection.Send(rest);
        if (count == 0)
            throw std::runtime_error("lab: the server has gone");
        rest.remove_prefix(count);
    }
}

std::vector<std::string> ReadMessage(LabConnection& connection)
{
    std::vector<std::string> words(ReadNumber(connection));
    for (std::string& word : words)
        word = ReadBytes(connection, ReadNumber(connection));
    return words;
}

} // namespace

std::string LabNetwork::Address(int index) const
{
    // Splits the index over the last two bytes: 300 gives 1 and 44, so network 1 has 10.1.1.44.
    // Index 0 gives the subnet and 0xFFFF the broadcast address.
    return "10." + std::to_string(number) + "." + std::to_string(index / 256) + "." +
           std::to_string(index % 256);
}

std::string LabNetwork::Address6(int index) const
{
    std::array<char, 32> text{};
    // The index is written in hexadecimal, so 300 on network 1 becomes fd00:1::12c.
    std::snprintf(text.data(), text.size(), "fd00:%d::%x", number, static_cast<unsigned>(index));
    return text.data();
}

LabDevice::LabDevice(Lab& lab, std::string id, std::string address)
    : m_pLab(&lab),
      m_id(std::move(id)),
      m_address(std::move(address))
{}

void LabDevice::Set(const LabSettings& settings) const
{
    m_pLab->Call({"set", m_id}, settings);
}

std::string LabDevice::Get(std::string_view name) const
{
    return m_pLab->Call({"get", m_id, std::string(name)}).at(0);
}

void LabDevice::Stop() const
{
    m_pLab->Call({"stop", m_id});
}

void LabDevice::Start() const
{
    m_pLab->Call({"start", m_id});
}

void LabDevice::Misbehave(const LabFault& fault) const
{
    // The kind travels as its name and the numbers as decimal text, so kAlways arrives as "-1".
    // The server gets the fields by position, which fixes their order here.
    m_pLab->Call({"misbehave", m_id, kFaultNames.at(static_cast<size_t>(fault.kind)), fault.protocol,
                  std::to_string(fault.skip), std::to_string(fault.times), std::to_string(fault.percent),
                  std::to_string(fault.number), fault.text});
}

void LabDevice::Behave() const
{
    m_pLab->Call({"behave", m_id});
}

std::vector<LabDatagram> LabDevice::Received(std::string_view protocol) const
{
    const auto words = m_pLab->Call({"received", m_id, std::string(protocol)});
    std::vector<LabDatagram> datagrams;
    // Each datagram takes four words: source, port, destination and data. Eight words give two
    // datagrams, and an empty answer gives none. Adding 3 to the index, instead of taking it from
    // the size, keeps the unsigned numbers from wrapping when there are fewer words.
    for (size_t i = 0; i + 3 < words.size(); i += 4)
        datagrams.push_back(
            {words[i], static_cast<uint16_t>(std::stoi(words[i + 1])), words[i + 2], words[i + 3]});
    return datagrams;
}

std::string LabDevice::Capture(std::string_view protocol) const
{
    return m_pLab->Call({"capture", m_id, std::string(protocol)}).at(0);
}

bool LabDevice::WaitFor(std::string_view protocol, size_t count) const
{
    return m_pLab->Call({"wait_for", m_id, std::string(protocol), std::to_string(count)}).at(0) == "1";
}

void LabDevice::Send(const std::string& host, uint16_t port, std::string_view data) const
{
    m_pLab->Call({"send", m_id, host, std::to_string(port), std::string(data)});
}

Lab::Lab() : m_connection(std::make_unique<LabConnection>(ServerPort())) {}

Lab::~Lab()
{
    // The server would also clean up after a closed connection, but the next test must not overtake it.
    try {
        Call({"close"});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

LabNetwork Lab::AddNetwork()
{
    return {std::stoi(Call({"add_network"}).at(0))};
}

LabDevice Lab::AddPrinter(const std::string& address, const LabSettings& settings)
{
    return {*this, Call({"add_devices", "printer", address}, settings).at(0), address};
}

std::vector<LabDevice> Lab::AddPrinters(const LabNetwork& network, int firstIndex, int count,
                                        const LabSettings& settings)
{
    std::string addresses;
    for (int i = 0; i < count; ++i)
        addresses += network.Address(firstIndex + i) + " ";

    std::vector<LabDevice> printers;
    // Counts through the same addresses again to pair them with the ids, which relies on the
    // server answering in the order of the addresses.
    int index = firstIndex;
    for (const std::string& id : Call({"add_devices", "printer", addresses}, settings))
        printers.push_back({*this, id, network.Address(index++)});
    return printers;
}

LabDevice Lab::AddSnmpd(const std::string& address, const LabSettings& settings)
{
    return {*this, Call({"add_devices", "snmpd", address}, settings).at(0), address};
}

LabDevice Lab::AddRelay(const std::string& address, const LabDevice& agent)
{
    // The relay learns its agent's address as a setting, so the agent has to be added first.
    return {*this, Call({"add_devices", "relay", address}, {{"agent", agent.Address()}}).at(0), address};
}

LabDevice Lab::AddPeer(const std::string& address, const LabSettings& settings)
{
    return {*this, Call({"add_devices", "peer", address}, settings).at(0), address};
}

LabDevice Lab::AddSharingComputer(const std::string& address, const LabSettings& settings)
{
    return {*this, Call({"add_devices", "sharing", address}, settings).at(0), address};
}

LabCommandResult Lab::Run(const std::vector<std::string>& command, std::string_view input)
{
    // The input comes before the command, whose words can then run on to the end of the request,
    // however many there are.
    Words request = {"run", std::string(input)};
    request.insert(request.end(), command.begin(), command.end());
    const Words result = Call(std::move(request));
    return {std::stoi(result.at(0)), result.at(1), result.at(2)};
}

std::string Lab::WriteFile(std::string_view name, std::string_view content)
{
    return Call({"write_file", std::string(name), std::string(content)}).at(0);
}

Lab::Words Lab::Call(Words request, const LabSettings& settings)
{
    // Settings follow as alternating names and values: {"set", id} with the pair {"a", "b"} is
    // sent as set, id, a, b.
    for (const auto& [name, value] : settings)
        request.insert(request.end(), {name, value});

    const std::lock_guard lock(m_mutex);
    WriteMessage(*m_connection, request);
    Words answer = ReadMessage(*m_connection);
    // The first word tells the outcome. After anything but "ok" the second is the reason, and the
    // exception names the operation before it.
    if (answer.at(0) != "ok")
        throw std::runtime_error("lab: " + request.front() + ": " + answer.at(1));
    // Without the "ok", callers find their first result at index 0.
    answer.erase(answer.begin());
    return answer;
}

} // namespace zrcm::test
