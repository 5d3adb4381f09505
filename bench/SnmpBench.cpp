// A walk of 1000 rows by GetNext from a real agent, beside snmpwalk; the cost of starting that program shows
// in its walk of one row. Run it through tests/support/isolate.

#include "snmp/support/UdpTransport.h"
#include "support/Lab.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zrcm::snmp {
namespace {

const std::string kAgent = "127.0.0.2";
const std::string kTable = "1.3.6.1.4.1.32473.9";

// The agent holds one object behind the rows.
void AddAgent(test::Lab& lab, int64_t rows)
{
    test::LabSettings settings{{"model", "empty"}, {kTable + "0.0", "i 0"}};
    for (int64_t row = 1; row <= rows; ++row)
        settings.emplace_back(kTable + ".1." + std::to_string(row), "i " + std::to_string(row));
    lab.AddSnmpd(kAgent, settings);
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
BENCHMARK(Snmpwalk)->Arg(1)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zrcm::snmp

BENCHMARK_MAIN();
