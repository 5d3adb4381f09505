// A walk of 1000 rows by GetNext from a real agent, beside as many bare round trips of the library's own
// GetNext to the same agent, and beside snmpwalk, the cost of starting which shows in its walk of one row.
// Run it through tests/support/isolate.

#include "snmp/support/UdpTransport.h"
#include "support/Lab.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zrcm::snmp {
namespace {

const std::string kAgent = "127.0.0.2";
const std::string kRelay = "127.0.0.3";
constexpr uint32_t kSnmpPort = 161;
const std::string kTable = "1.3.6.1.4.1.32473.9";

// The agent holds one object behind the rows.
test::LabDevice AddAgent(test::Lab& lab, int64_t rows)
{
    test::LabSettings settings{{"model", "empty"}, {kTable + "0.0", "i 0"}};
    for (int64_t row = 1; row <= rows; ++row)
        settings.emplace_back(kTable + ".1." + std::to_string(row), "i " + std::to_string(row));
    return lab.AddSnmpd(kAgent, settings);
}

void LibraryWalk(benchmark::State& state)
{
    test::Lab lab;
    AddAgent(lab, state.range(0));
    test::UdpTransport transport(CTarnRetryInfo(30'000, 0));
    CSnmpv1User user;
    user.SetCommunity("public");
    for ([[maybe_unused]] const auto iteration : state) {
        CTarnSnmpAgent agent;
        CTarnMibObjCollection record;
        record.Append(CTarnMibObj(CTarnOid(kTable)));
        const Result result = transport.manager.Walk(transport.session, kAgent, agent, user, record,
                                                     WaitMode::Complete, nullptr);
        if (result != kOk || record.GetMibObjCount() != state.range(0))
            state.SkipWithError("the walk is incomplete");
    }
}

// The GetNext of a row in the middle, as a relay in front of the agent saw the library send it.
std::string LibrarysGetNext(test::Lab& lab, const test::LabDevice& agent, int64_t rows)
{
    const test::LabDevice relay = lab.AddRelay(kRelay, agent);
    test::UdpTransport transport(CTarnRetryInfo(30'000, 0));
    CSnmpv1User user;
    user.SetCommunity("public");
    CTarnSnmpAgent target;
    CTarnMibObjCollection record;
    record.Append(CTarnMibObj(CTarnOid(kTable + ".1." + std::to_string(rows / 2))));
    if (transport.manager.GetNext(transport.session, kRelay, target, user, record, WaitMode::Complete,
                                  kFewestMessages, nullptr) != kOk)
        return {};
    return relay.Received("snmp").back().data;
}

// One round trip for each row, without the library.
void BareRoundTrips(benchmark::State& state)
{
    test::Lab lab;
    const std::string datagram = LibrarysGetNext(lab, AddAgent(lab, state.range(0)), state.range(0));
    if (datagram.empty())
        state.SkipWithError("the library's GetNext failed");
    CZRSocket::StartupWinsock();
    CZRSocket socket;
    socket.Open(ZRSocketProtocol::Udp, {ZRSocketProtocol::Udp, 0, false});
    const CZRSocketAddress agent(ZRSocketProtocol::Udp, kAgent, kSnmpPort);
    std::vector<uint8_t> reply(65536);
    constexpr int32_t kPatience = 5000;
    for ([[maybe_unused]] const auto iteration : state) {
        for (int64_t row = 0; row < state.range(0); ++row) {
            socket.SendTo(ZRAsBytes(datagram), agent);
            if (ZRTry("bench", [&] { socket.WaitReadable(kPatience); })) {
                state.SkipWithError("the agent did not answer");
                break;
            }
            socket.RecvFrom(reply, nullptr);
        }
    }
    socket.Close();
    CZRSocket::CleanupWinsock();
}

void Snmpwalk(benchmark::State& state)
{
    test::Lab lab;
    AddAgent(lab, state.range(0));
    for ([[maybe_unused]] const auto iteration : state) {
        const std::string rows = lab.Run({"snmpwalk", "-v1", "-c", "public", "-Onq", kAgent, kTable}).output;
        if (std::ranges::count(rows, '\n') != state.range(0))
            state.SkipWithError("the walk is incomplete");
    }
}

BENCHMARK(LibraryWalk)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareRoundTrips)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Snmpwalk)->Arg(1)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zrcm::snmp

BENCHMARK_MAIN();
