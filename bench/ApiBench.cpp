// The shipped library through its public header, each measure beside its yardstick. Run it on the native
// build through tests/support/isolate.
//
// - DirectGet against BareRoundTrip: one SNMP Get through ZRSendRecvStream, and the very datagram that the
//   library sends, passed to the same agent and answered without the library.
// - GetStatus against BareRoundTrip: the service that polling runs, through ZRSendRecvStream.
// - Requests: what the lab's printer receives for an open, a GetStatus and a GetDeviceInfo, as it is and
//   without the SNMP engine's objects, which real agents keep behind our private ones.
// - RequestsInParts: what the same printer receives for GetMarkers and GetSupplies when it refuses any
//   request of more than three objects, with its five supplies and with only a toner and a waste box.
// - Discovery/250 against Discovery/50: the time until every simulated printer has been reported once with
//   all its protocols, and the memory that the process holds then.
// - RepeatedAnswers: what that memory has grown by after the printers have answered twenty rounds more.
// - IdleStream: the wake-ups of an initialised stream's threads while it is idle, which has to be none.

#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "foundation/net/ZRSocket.h"
#include "support/Lab.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>

namespace zrcm::test {
namespace {

const std::string kAgent = "127.0.0.2";
const std::string kRelay = "127.0.0.3";
const std::string kSysName = "1.3.6.1.2.1.1.5.0";
constexpr uint32_t kSnmpPort = 161;
constexpr int kFirstPrinter = 10;
constexpr int kRounds = 20;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The agent has no ZRPC, and opening it waits for that until half of the time-out has passed.
Handle OpenAgent(const Stream& stream, const std::string& address)
{
    const Handle handle = stream.Open(address, {.timeOut = 4000, .retryInterval = 1000});
    handle.SetTiming({});
    return handle;
}

// What the process holds in memory.
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t total = 0;
    size_t resident = 0;
    statm >> total >> resident;
    constexpr size_t kPageSize = 4096;
    return static_cast<double>(resident * kPageSize) / kMegabyte;
}

// Context switches of all threads but the calling one.
uint64_t OtherThreadsSwitches()
{
    const std::string self = std::filesystem::read_symlink("/proc/thread-self").filename().string();
    uint64_t switches = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stoull(line.substr(line.find(':') + 1));
        }
    }
    return switches;
}

void DirectGet(benchmark::State& state)
{
    Lab lab;
    lab.AddSnmpd(kAgent);
    const Stream stream;
    const Handle handle = OpenAgent(stream, kAgent);
    const std::string request = DirectRequest({kSysName});
    for ([[maybe_unused]] const auto iteration : state) {
        if (handle.Exchange(request).status != ZR_OK)
            state.SkipWithError("the Get failed");
    }
}

// Where nothing lies behind our private objects, a version 1 agent refuses each request for one of them, and
// it is asked again without.
const LabSettings kNothingBehindOurs{{"1.3.6.1.6.3", ""}};

void GetStatus(benchmark::State& state)
{
    Lab lab;
    lab.AddSnmpd(kAgent);
    const Stream stream;
    const Handle handle = OpenAgent(stream, kAgent);
    const std::string request = ServiceRequest("GetStatus");
    for ([[maybe_unused]] const auto iteration : state) {
        if (handle.Exchange(request).status != ZR_OK)
            state.SkipWithError("GetStatus failed");
    }
}

// The requests that a printer has received since the last call.
class RequestCount
{
public:
    explicit RequestCount(const LabDevice& printer) : m_printer(printer), m_before(Now()) {}

    double operator()()
    {
        const size_t now = Now();
        return static_cast<double>(now - std::exchange(m_before, now));
    }

private:
    size_t Now() const { return m_printer.Received("snmp").size(); }

    const LabDevice& m_printer;
    size_t m_before;
};

// Counters, not times.
void Requests(benchmark::State& state, const LabSettings& settings)
{
    Lab lab;
    LabSettings printerSettings{{"protocols", "snmp"}};
    printerSettings.insert(printerSettings.end(), settings.begin(), settings.end());
    const LabDevice printer = lab.AddPrinter(kAgent, printerSettings);
    for ([[maybe_unused]] const auto iteration : state) {
        const Stream stream;
        RequestCount asked(printer);
        const Handle handle = OpenAgent(stream, kAgent);
        state.counters["open"] = asked();
        if (handle.Exchange(ServiceRequest("GetStatus")).status != ZR_OK)
            state.SkipWithError("GetStatus failed");
        state.counters["status"] = asked();
        if (handle.Exchange(ServiceRequest("GetDeviceInfo")).status != ZR_OK)
            state.SkipWithError("GetDeviceInfo failed");
        state.counters["device_info"] = asked();
    }
}

struct TableService
{
    const char* pName;
    const char* pCounter;
};

constexpr TableService kTableServices[] = {{"GetMarkers", "markers"}, {"GetSupplies", "supplies"}};

// A monochrome printer's supplies: its toner, row 1, and its waste box, row 5, without the three colours.
LabSettings MonochromeSupplies()
{
    LabSettings settings;
    for (int column = 2; column <= 9; ++column) {
        for (int row = 2; row <= 4; ++row)
            settings.emplace_back(
                "1.3.6.1.2.1.43.11.1.1." + std::to_string(column) + ".1." + std::to_string(row), "");
    }
    return settings;
}

// Counters, not times: the requests of the services that walk tables, from a printer that refuses with
// tooBig any request of more objects than the argument, as some in the field do. A count means nothing for
// a service that lost a value, so each answer must equal the one that the same printer gave without a limit.
void RequestsInParts(benchmark::State& state, const LabSettings& settings)
{
    Lab lab;
    LabSettings printerSettings = settings;
    printerSettings.emplace_back("protocols", "snmp");
    const LabDevice printer = lab.AddPrinter(kAgent, printerSettings);
    const std::string limit = std::to_string(state.range(0));
    for ([[maybe_unused]] const auto iteration : state) {
        const Stream stream;
        const Handle handle = OpenAgent(stream, kAgent);
        for (const auto& [pName, pCounter] : kTableServices) {
            printer.Set({{"tooBigAbove", ""}});
            const std::string whole = handle.AskText(ServiceRequest(pName));
            printer.Set({{"tooBigAbove", limit}});
            RequestCount asked(printer);
            const Response response = handle.Exchange(ServiceRequest(pName));
            state.counters[pCounter] = asked();
            if (response.status != ZR_OK || response.text != whole)
                state.SkipWithError((std::string(pName) + " read otherwise than in whole requests").c_str());
        }
    }
}

// The library's datagram, as a relay in front of the agent saw it.
std::string LibrarysGet(Lab& lab, const LabDevice& agent)
{
    const LabDevice relay = lab.AddRelay(kRelay, agent);
    const Stream stream;
    Require(OpenAgent(stream, kRelay).Exchange(DirectRequest({kSysName})).status, "the Get");
    return relay.Received("snmp").back().data;
}

void BareRoundTrip(benchmark::State& state)
{
    Lab lab;
    const std::string datagram = LibrarysGet(lab, lab.AddSnmpd(kAgent));
    const ZRBytesView bytes = ZRAsBytes(datagram);
    CZRSocket::StartupWinsock();
    CZRSocket socket;
    socket.Open(ZRSocketProtocol::Udp, {ZRSocketProtocol::Udp, 0, false});
    const CZRSocketAddress agent(ZRSocketProtocol::Udp, kAgent, kSnmpPort);
    std::vector<uint8_t> reply(65536);
    for ([[maybe_unused]] const auto iteration : state) {
        socket.SendTo(bytes, agent);
        socket.RecvFrom(reply, nullptr);
    }
    socket.Close();
    CZRSocket::CleanupWinsock();
}

// One request to each printer, so that no answer may be lost, and a report of each of its two answers.
std::string DiscoverySettings(const Timing& timing)
{
    return ProbeSettings(R"(<Mode Type="IP" MergeNotification="TRUE"/>)", timing);
}

bool AllReportedWithAllProtocols(const Stream& stream, const std::vector<int32_t>& reported, size_t count)
{
    const std::vector<int32_t> ids = stream.Ids();
    if (reported.size() != count || ids.size() != count)
        return false;
    return std::ranges::all_of(ids, [&](int32_t id) {
        return stream.At(id).Capability().Text("SupportProtocol") == "ZRPC;SNMP;SLP";
    });
}

void Discovery(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    Lab lab;
    lab.AddPrinters(lab.AddNetwork(), kFirstPrinter, static_cast<int>(count));
    for ([[maybe_unused]] const auto iteration : state) {
        ProbeRecorder reports;
        const Stream stream;
        const auto start = std::chrono::steady_clock::now();
        stream.Probe(reports, DiscoverySettings({.retry = 0}));
        reports.Await(2 * count);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        ZRStopProbe(stream);
        if (!AllReportedWithAllProtocols(stream, reports.AwaitDevices(0), count))
            state.SkipWithError("a printer was missed, reported twice or without all its protocols");
        state.counters["MB"] = ResidentMegabytes();
    }
}

void RepeatedAnswers(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    Lab lab;
    const std::vector<LabDevice> printers =
        lab.AddPrinters(lab.AddNetwork(), kFirstPrinter, static_cast<int>(count));
    for ([[maybe_unused]] const auto iteration : state) {
        ProbeRecorder reports;
        const Stream stream;
        stream.Probe(reports, DiscoverySettings({.retry = 1000, .retryInterval = 300}));
        reports.AwaitDevices(count);
        // Each round sends a printer at most three datagrams.
        const LabDevice& witness = printers.back();
        if (!witness.WaitFor("", witness.Received().size() + 3))
            state.SkipWithError("the probe stopped asking");
        const double before = ResidentMegabytes();
        if (!witness.WaitFor("", witness.Received().size() + 3 * kRounds))
            state.SkipWithError("the probe stopped asking");
        state.counters["MB"] = ResidentMegabytes();
        state.counters["grown_MB"] = ResidentMegabytes() - before;
        ZRStopProbe(stream);
        if (stream.Ids().size() != count)
            state.SkipWithError("a printer was missed or reported twice");
    }
}

// The first second holds the threads' start; only what follows counts as idle.
void IdleStream(benchmark::State& state)
{
    for ([[maybe_unused]] const auto iteration : state) {
        const Stream stream;
        const uint64_t started = OtherThreadsSwitches();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const uint64_t settled = OtherThreadsSwitches();
        std::this_thread::sleep_for(std::chrono::seconds(state.range(0)));
        state.counters["start_wakeups"] = static_cast<double>(settled - started);
        state.counters["idle_wakeups"] = static_cast<double>(OtherThreadsSwitches() - settled);
    }
}

BENCHMARK(DirectGet)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(GetStatus)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Requests, lab_printer, LabSettings{})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Requests, nothing_behind_ours, kNothingBehindOurs)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RequestsInParts, colour, LabSettings{})
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RequestsInParts, monochrome, MonochromeSupplies())
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Discovery)->Arg(50)->Arg(250)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedAnswers)->Arg(250)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleStream)->Arg(5)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zrcm::test

BENCHMARK_MAIN();
