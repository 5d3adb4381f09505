// The examples of the caller's documentation, run as they stand. A fenced block is an example when the words
// after its language name one of these kinds:
//
//   request       sent by the next "response" block, which holds what comes back
//   capability    what ZRGetDeviceCapability gives
//   settings      what ZRGetDeviceHandleSetting gives
//   handle        handle settings that ZRSetDeviceHandleSetting takes, and so on for
//   probe, watch  ZRSetProbeMode and ZRSetStatePolling
//
// All of them go to the lab's full printer at 127.0.0.2, except those also marked "cable", which go to a
// sharing computer with a printer on a cable. Lines end in CR LF on the wire, and BOUNDARY stands for any
// MIME boundary.

#include "e2e/Spooler.h"
#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace zrcm::test {
namespace {

struct Example
{
    std::string kind;
    bool isCable = false;
    std::string text;
    std::string where;
};

std::vector<Example> ReadExamples(const std::string& name)
{
    const std::string path = std::string(ZRCM_SOURCE_DIR) + "/" + name;
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<Example> examples;
    std::optional<Example> open;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (open && line == "```") {
            examples.push_back(std::move(*open));
            open.reset();
        } else if (open) {
            open->text += line + "\n";
        } else if (line.starts_with("```")) {
            std::istringstream words(line.substr(3));
            std::string word;
            Example example{.where = name + ":" + std::to_string(number)};
            for (words >> word; words >> word;) {
                if (word == "cable")
                    example.isCable = true;
                else
                    example.kind = word;
            }
            if (!example.kind.empty())
                open = example;
        }
    }
    return examples;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); !from.empty() && at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// As the documentation shows it.
std::string Shown(const std::string& text)
{
    std::string shown = ReplaceAll(text, "\r\n", "\n");
    constexpr std::string_view kBoundary = "boundary=";
    if (const size_t at = shown.find(kBoundary); at != std::string::npos) {
        const size_t begin = at + kBoundary.size();
        shown =
            ReplaceAll(shown, shown.substr(begin, shown.find_first_of("; \n", begin) - begin), "BOUNDARY");
    }
    return shown.ends_with("\n") ? shown : shown + "\n";
}

class Documentation : public testing::TestWithParam<const char*>
{
protected:
    Handle OpenShare()
    {
        m_spooler.AddQueue("Shared", R"(\\)" + m_computer.Address() + R"(\Laser)");
        return m_stream.Open("Shared");
    }

    Handle Target(const Example& example) const { return example.isCable ? m_cable : m_handle; }

    void Check(const Example& example, const std::optional<Example>& request) const
    {
        SCOPED_TRACE(example.where);
        const Handle handle = Target(example);
        const std::string wire = ReplaceAll(example.text, "\n", "\r\n");
        if (example.kind == "response") {
            ASSERT_TRUE(request) << "a response without a request";
            const Response response = handle.Exchange(ReplaceAll(request->text, "\n", "\r\n"));
            EXPECT_EQ(response.status, ZR_OK);
            EXPECT_EQ(Shown(response.text), example.text);
        } else if (example.kind == "capability") {
            EXPECT_EQ(Shown(handle.CapabilityText()), example.text);
        } else if (example.kind == "settings") {
            char* pText = nullptr;
            ASSERT_EQ(ZRGetDeviceHandleSetting(m_stream, handle.Id(), &pText), ZR_OK);
            EXPECT_EQ(Shown(pText), example.text);
            ZRDeleteBuffer(m_stream, handle.Id(), reinterpret_cast<void**>(&pText));
        } else if (example.kind == "handle") {
            EXPECT_EQ(ZRSetDeviceHandleSetting(m_stream, handle.Id(), wire.c_str()), ZR_OK);
            handle.SetTiming({});
        } else if (example.kind == "probe") {
            EXPECT_EQ(ZRSetProbeMode(m_stream, wire.c_str()), ZR_OK);
        } else if (example.kind == "watch") {
            EXPECT_EQ(ZRSetStatePolling(m_stream, handle.Id(), wire.c_str(), PollingRecorder::Callback),
                      ZR_OK);
            const std::string off = ReplaceAll(wire, ">ON<", ">OFF<");
            EXPECT_EQ(ZRSetStatePolling(m_stream, handle.Id(), off.c_str(), PollingRecorder::Callback),
                      ZR_OK);
        } else if (example.kind != "request") {
            ADD_FAILURE() << "no such kind of example: " << example.kind;
        }
    }

    Lab m_lab;
    const LabNetwork m_network = m_lab.AddNetwork();
    const LabDevice m_printer = m_lab.AddPrinter("127.0.0.2");
    const LabDevice m_computer = m_lab.AddSharingComputer(m_network.Address(10));
    Spooler m_spooler;
    PollingRecorder m_changes;
    Stream m_stream;
    const Handle m_handle = m_stream.Open(m_printer.Address());
    const Handle m_cable = OpenShare();
};

INSTANTIATE_TEST_SUITE_P(Of, Documentation, testing::Values("docs/guide.md", "docs/requests.md"),
                         [](const auto& each) {
                             std::string name = each.param;
                             return name.substr(5, name.find('.') - 5);
                         });

TEST_P(Documentation, EveryExampleIsWhatTheLibraryDoes)
{
    const std::vector<Example> examples = ReadExamples(GetParam());
    ASSERT_FALSE(examples.empty());
    std::optional<Example> request;
    for (const Example& example : examples) {
        Check(example, request);
        if (example.kind == "request")
            request = example;
    }
}

} // namespace
} // namespace zrcm::test
