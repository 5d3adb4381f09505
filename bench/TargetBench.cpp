// Finding a property by path against one look-up in a std::map of whole paths, and filling and emptying a
// target list against a std::list. The second ratio must not grow in proportion to the length.

#include "framework/ZRCMApi.h"
#include "framework/model/ZRProperty.h"
#include "framework/model/ZRTarget.h"
#include "framework/model/ZRTargetList.h"

#include <benchmark/benchmark.h>

#include <list>
#include <map>
#include <string>

namespace zrcm {
namespace {

constexpr int kRows = 100;
constexpr std::string_view kSoughtPath = "MIB.prtAlertTable.57.prtAlertDescription";

std::string RowPath(int row)
{
    return "MIB.prtAlertTable." + std::to_string(row) + ".prtAlertDescription";
}

void FindProperty(benchmark::State& state)
{
    CZRCMApi api;
    const ZRPropertyPtr root = api.CreateProperty(nullptr);
    for (int row = 0; row < kRows; ++row)
        root->GetProperty(RowPath(row), true);
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(root->GetProperty(kSoughtPath));
}

void FindInMap(benchmark::State& state)
{
    std::map<std::string, int, std::less<>> values;
    for (int row = 0; row < kRows; ++row)
        values.emplace(RowPath(row), row);
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(values.find(kSoughtPath));
}

void EmptyTargetList(benchmark::State& state)
{
    CZRCMApi api;
    const ZRTargetListPtr list = api.CreateTargetList();
    for ([[maybe_unused]] auto round : state) {
        for (int64_t i = 0; i < state.range(0); ++i)
            list->Add(api.CreateTarget());
        list->RemoveAll();
    }
}

void EmptyPlainList(benchmark::State& state)
{
    for ([[maybe_unused]] auto round : state) {
        std::list<CZRTarget> list(static_cast<size_t>(state.range(0)));
        benchmark::DoNotOptimize(list);
    }
}

BENCHMARK(FindProperty);
BENCHMARK(FindInMap);
BENCHMARK(EmptyTargetList)->Arg(1'000)->Arg(16'000);
BENCHMARK(EmptyPlainList)->Arg(1'000)->Arg(16'000);

} // namespace
} // namespace zrcm

BENCHMARK_MAIN();
