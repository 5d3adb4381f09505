// Appending to a CZRString, against std::string. The ratio of the two must not rise with the length.

#include "foundation/text/ZRString.h"

#include <benchmark/benchmark.h>

namespace zrcm {
namespace {

template <class Text>
void Append(benchmark::State& state)
{
    std::string_view piece = "0123456789";
    for ([[maybe_unused]] auto round : state) {
        Text text;
        for (int64_t i = 0; i < state.range(0); ++i) {
            benchmark::DoNotOptimize(piece);
            text += piece;
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Append<CZRString>)->Arg(1'000)->Arg(100'000);
BENCHMARK(Append<std::string>)->Arg(1'000)->Arg(100'000);

} // namespace
} // namespace zrcm

BENCHMARK_MAIN();
