// A script loop of a growing number of passes. The time of a pass must stay the same, and so must the heap
// that a run takes at its peak ("peak_bytes"), however many passes it makes.

#include "foundation/stream/ZRStringStream.h"
#include "script/ZRScriptCollection.h"
#include "script/ZRScriptParams.h"
#include "script/compiler/ZRScriptCompiler.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Every block carries its size in front, so that a release knows how much it gives back.
constexpr size_t kBlockHeader = alignof(std::max_align_t);
std::atomic<int64_t> g_liveBytes{0};
std::atomic<int64_t> g_peakBytes{0};

} // namespace

void* operator new(size_t size)
{
    auto* pBlock = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!pBlock)
        throw std::bad_alloc();
    std::memcpy(pBlock, &size, sizeof size);
    const int64_t live = g_liveBytes += static_cast<int64_t>(size);
    for (int64_t peak = g_peakBytes; live > peak && !g_peakBytes.compare_exchange_weak(peak, live);) {
    }
    return pBlock + kBlockHeader;
}

namespace {

void Release(void* pMemory)
{
    if (!pMemory)
        return;
    void* const pBlock = static_cast<unsigned char*>(pMemory) - kBlockHeader;
    size_t size = 0;
    std::memcpy(&size, pBlock, sizeof size);
    g_liveBytes -= static_cast<int64_t>(size);
    std::free(pBlock);
}

} // namespace

void operator delete(void* pMemory) noexcept
{
    Release(pMemory);
}

void operator delete(void* pMemory, size_t /*size*/) noexcept
{
    Release(pMemory);
}

namespace zrcm {
namespace {

// Each pass leaves the values of two statements behind, unless the run drops them.
constexpr std::string_view kLoop =
    "long f(long n) { long i; long sum; for (i = 0; i < n; i++) { sum = sum + i; } return sum; }";

void Loop(benchmark::State& state)
{
    CZRScriptCollection scripts;
    CZRStringStream source(kLoop);
    CZRScriptCompiler().Compile("loop.zrs", source, scripts);
    const CZRScript& script = *scripts.Find("f");

    int64_t growth = 0;
    for ([[maybe_unused]] auto round : state) {
        CZRScriptParams frame;
        frame.AddNew()->SetLong(static_cast<int32_t>(state.range(0)));
        const int64_t before = g_peakBytes = g_liveBytes.load();
        script.Execute(frame, &scripts, nullptr, nullptr);
        growth = g_peakBytes - before;
        benchmark::DoNotOptimize(frame.GetReturnValue());
    }
    state.counters["peak_bytes"] = static_cast<double>(growth);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(Loop)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zrcm

BENCHMARK_MAIN();
