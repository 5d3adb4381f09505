// The services of the three biggest tables, read through the library from a real agent, beside snmpwalk of
// the same tables, of a printer with all columns and of one with the gaps of real printers. Run it through
// tests/support/isolate.

#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace zrcm::test {
namespace {

const std::string kAgent = "127.0.0.2";
constexpr const char* kServices[] = {"GetSupplies", "GetInputs", "GetOutputs"};
constexpr const char* kTables[] = {"1.3.6.1.2.1.43.11.1", "1.3.6.1.2.1.43.8.2", "1.3.6.1.2.1.43.9.2"};

// An agent's model, and the cells of the three tables in it.
struct Model
{
    const char* pName;
    int64_t cells;
};

constexpr Model kFull{"full", 8 * 5 + 18 * 3 + 18 * 2};
constexpr Model kGaps{"gaps", 7 * 5 + 7 * 4 + 2 + 5 * 2};

void LibraryServices(benchmark::State& state, const Model& model)
{
    Lab lab;
    lab.AddSnmpd(kAgent, {{"model", model.pName}});
    const Stream stream;
    // The agent has no ZRPC, and opening it waits for that until half of the time-out has passed.
    const Handle handle = stream.Open(kAgent, {.timeOut = 4000, .retryInterval = 1000});
    handle.SetTiming({});
    for ([[maybe_unused]] const auto iteration : state) {
        for (const char* pService : kServices) {
            if (handle.Exchange(ServiceRequest(pService)).status != ZR_OK)
                state.SkipWithError("a service failed");
        }
    }
}

void Snmpwalk(benchmark::State& state, const Model& model)
{
    Lab lab;
    lab.AddSnmpd(kAgent, {{"model", model.pName}});
    for ([[maybe_unused]] const auto iteration : state) {
        int64_t cells = 0;
        for (const char* pTable : kTables)
            cells += std::ranges::count(
                lab.Run({"snmpwalk", "-v1", "-c", "vrelm", "-Onq", kAgent, pTable}).output, '\n');
        if (cells != model.cells)
            state.SkipWithError("a walk is incomplete");
    }
}

BENCHMARK_CAPTURE(LibraryServices, full, kFull)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Snmpwalk, full, kFull)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryServices, gaps, kGaps)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Snmpwalk, gaps, kGaps)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zrcm::test

BENCHMARK_MAIN();
