// Encoding one binary part into a multipart document and reading it back, beside Python's email package,
// and how the cost grows with the size of the part. The argument of each benchmark is the size in megabytes.
// Python measures its own passes, so that starting the interpreter does not count. Run it through
// tests/support/isolate.

#include "modules/webservice/mime/ZRMIMEUtility.h"
#include "support/Lab.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace zrcm {
namespace {

constexpr int64_t kMegabyte = 1024 * 1024;
constexpr int kPythonPasses = 5;

// All byte values, over and over.
ZRBytes MakePart(const benchmark::State& state)
{
    ZRBytes part(static_cast<size_t>(state.range(0) * kMegabyte));
    for (size_t index = 0; index < part.size(); ++index)
        part[index] = static_cast<uint8_t>(index);
    return part;
}

void EncodeAndDecode(benchmark::State& state)
{
    const ZRBytes part = MakePart(state);
    for ([[maybe_unused]] const auto iteration : state) {
        CZRMIMEUtility items;
        items.Add("part", part);
        const std::string document = items.Encode();
        CZRMIMEUtility decoded;
        const bool isDecoded = decoded.Decode(document);
        if (const auto pData = decoded.GetData("part"); !isDecoded || !pData || *pData != part)
            state.SkipWithError("the part did not come back");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * kMegabyte);
}

// Prints the seconds of each pass on a line of its own.
constexpr auto kPythonProgram = R"(
import email, email.policy, sys, time
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
size, passes = int(sys.argv[1]), int(sys.argv[2])
part = bytes(range(256)) * (size // 256)
for _ in range(passes):
    start = time.perf_counter()
    document = MIMEMultipart("related")
    document.attach(MIMEApplication(part))
    document.get_payload()[0]["Content-ID"] = "part"
    text = document.as_bytes(policy=email.policy.SMTP)
    decoded = email.message_from_bytes(text).get_payload()[0].get_payload(decode=True)
    seconds = time.perf_counter() - start
    if decoded != part:
        sys.exit("the part did not come back")
    print(seconds)
)";

void PythonEmail(benchmark::State& state)
{
    test::Lab lab;
    const test::LabCommandResult result =
        lab.Run({"python3", "-c", kPythonProgram, std::to_string(state.range(0) * kMegabyte),
                 std::to_string(kPythonPasses)});
    if (result.status != 0) {
        state.SkipWithError(result.errors.c_str());
        return;
    }
    std::istringstream passes(result.output);
    for ([[maybe_unused]] const auto iteration : state) {
        double seconds = 0;
        if (!(passes >> seconds))
            state.SkipWithError("Python reported too few passes");
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * kMegabyte);
}

// From 40 MB on, the C library takes every large buffer fresh from the system, as it does at 100 MB, so that
// the ratio of the two shows the code's growth and not where the buffers come from.
BENCHMARK(EncodeAndDecode)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(PythonEmail)->Arg(10)->Iterations(kPythonPasses)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zrcm

BENCHMARK_MAIN();
