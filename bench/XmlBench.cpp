// Loading a document into a tree, beside libxml2's tree parser, and how the costs grow with its size.
// The argument of each benchmark is the size of the document in kilobytes.

#include "xml/ZRXmlDocument.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

namespace zrcm {
namespace {

// A response of the kind that callers receive: short values in many small elements.
std::string MakeDocument(const benchmark::State& state)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Response>\n";
    for (int row = 0; text.size() < static_cast<size_t>(state.range(0)) * 1000; ++row) {
        const std::string number = std::to_string(row);
        text += "\t<Group name=\"prtMarkerSuppliesEntry\" index=\"" + number + "\">\n";
        text +=
            "\t\t<Data name=\"Description\" type=\"string\">Toner &amp; drum unit " + number + "</Data>\n";
        text += "\t\t<Data name=\"Level\" type=\"int\">" + number + "</Data>\n\t\t<Result/>\n\t</Group>\n";
    }
    return text + "</Response>\n";
}

template <class Pass>
void Measure(benchmark::State& state, const std::string& text, const Pass& pass)
{
    for ([[maybe_unused]] const auto iteration : state)
        pass();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Both loads include freeing the tree.
void Load(benchmark::State& state)
{
    const std::string text = MakeDocument(state);
    Measure(state, text, [&] { CZRXmlDocument().LoadText(text); });
}

void LoadWithLibxml2(benchmark::State& state)
{
    const std::string text = MakeDocument(state);
    Measure(state, text, [&] {
        xmlDoc* pDocument = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, 0);
        if (!pDocument)
            state.SkipWithError("libxml2 refused the document");
        xmlFreeDoc(pDocument);
    });
}

void Save(benchmark::State& state)
{
    const std::string text = MakeDocument(state);
    CZRXmlDocument document;
    document.LoadText(text);
    Measure(state, text, [&] { benchmark::DoNotOptimize(document.SaveText()); });
}

void WalkByIndex(benchmark::State& state)
{
    const std::string text = MakeDocument(state);
    CZRXmlDocument document;
    document.LoadText(text);
    const CZRXmlNodeList& children = *document.GetDocumentElement()->GetChildNodes();
    Measure(state, text, [&] {
        for (int32_t index = 0; index < children.GetLength(); ++index)
            benchmark::DoNotOptimize(children.Item(index));
    });
}

void Sizes(benchmark::internal::Benchmark* pBenchmark)
{
    pBenchmark->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Load)->Apply(Sizes);
BENCHMARK(LoadWithLibxml2)->Apply(Sizes);
BENCHMARK(Save)->Apply(Sizes);
BENCHMARK(WalkByIndex)->Apply(Sizes);

} // namespace
} // namespace zrcm

BENCHMARK_MAIN();
