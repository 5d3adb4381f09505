/*
 * Checks what tracing calls become on their way out: records handed to a sink within the process,
 * or the command line and name of a separate receiver process. The fixture installs a
 * CZRTraceRecorder as the sink of CZRTrace, and its callback collects packets that the tests read
 * back as short lines. Since the sink is shared by the whole process, the fixture removes it again
 * after each test.
 */
#include "foundation/trace/ZRTraceRecorder.h"

#include "foundation/error/ZROperation.h"
#include "foundation/trace/ZRDebugLogger.h"
#include "foundation/trace/ZRLogSender.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace zrcm {
namespace {

class TraceRecorder : public testing::Test
{
protected:
    TraceRecorder() { CZRTrace::SetSink(&m_recorder); }
    // Runs before the members are destroyed, so CZRTrace never keeps a pointer to a dead recorder.
    ~TraceRecorder() override { CZRTrace::SetSink(nullptr); }

    // Each record as "kind level block".
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const CZRLogPacket& packet : m_packets) {
            // Raises on a packet without a trace block, so a record of another kind fails the test
            // instead of being skipped.
            const ZRLogTrace trace = packet.ReadTraceBlock().value();
            lines.push_back(std::to_string(static_cast<int>(trace.kind)) + " " + std::to_string(trace.level) +
                            " " + std::string(trace.block));
        }
        return lines;
    }

    // Declared before the recorder, whose callback writes to it, so it is built earlier and
    // destroyed later.
    std::vector<CZRLogPacket> m_packets;
    CZRTraceRecorder m_recorder{[this](const CZRLogPacket& packet) {
        // If this call were recorded, every record would produce another one without end.
        CZRTrace::TraceMessage("Test", "what the output traces must not come back to it");
        m_packets.push_back(packet);
    }};
};

TEST_F(TraceRecorder, FormatsOnlyWhatHasAConversionAndDropsWhatIsEmpty)
{
    // Without a conversion the text is taken as it is, so both percent signs stay. The next call
    // has one, so its "%%" becomes a single sign and the result is "%5".
    CZRTrace::TraceMessage("Test", "100%% sure");
    CZRTrace::TraceMessage("Test", "%%%d", 5);
    // Formatted text is cut: of 3000 characters, 2559 arrive.
    CZRTrace::TraceLevel("Test", 5, "%s", std::string(3000, 'x').c_str());
    CZRTrace::TraceDump("Test", ZRAsBytes("bytes"));
    CZRTrace::TraceMessage("Test", "%s", "");
    CZRTrace::TraceDump("Test", {});
    EXPECT_THAT(Lines(), testing::ElementsAre("5 0 100%% sure", "5 0 %5", "6 5 " + std::string(2559, 'x'),
                                              "7 0 bytes"));
}

TEST_F(TraceRecorder, RecordsWhereOperationsAndFailuresHappen)
{
    // Remembers this source line. The failure is made two lines further down, and the last check
    // counts on that distance, so keep these lines together.
    const ZRLocation where("Test");
    ZROperation(where, [&] { CZRTrace::TraceFormat(where, "bValue=%d", 1); });
    // The failure is recorded when it is made; nothing has to throw it.
    ZRMakeFailure<EZRNotExistException>("Other", "thing");

    const std::string signature = where.source.function_name();
    ASSERT_THAT(Lines(), testing::ElementsAre("1 0 " + signature, "2 0 " + signature, "3 0 " + signature,
                                              "4 0 EZRNotExistException: Name=thing"));
    EXPECT_EQ(m_packets[1].ReadTraceTexts().value().secondText, "bValue=1");
    EXPECT_EQ(m_packets[3].GetModuleName(), "Other");
    EXPECT_EQ(m_packets[3].GetFileName(), "ZRTraceRecorderTest");
    EXPECT_EQ(m_packets[3].GetLine(), where.source.line() + 2);
}

TEST(LogSender, QuotesTheReceiversArgumentsAndRefusesQuotationMarks)
{
    // An absent command line means refusal. A name is quoted only when it has a blank, a path in
    // any case. A final backslash is doubled, because it would otherwise escape the closing
    // quotation mark. The fifth path contains quotation marks, which could end the quoting early
    // and add a second /u switch, so no command line is made.
    const struct
    {
        uint32_t type;
        std::string_view name, path;
        std::optional<std::string> commandLine;
    } rows[] = {
        {0, "Log", "", "Log 42 /u:App"},
        {1, "My Log", R"(C:\logs)", R"("My Log" 42 /o:"C:\logs" /u:Proc)"},
        {2, "Log", R"(C:\logs\)", R"(Log 42 /o:"C:\logs\\" /u:Debug)"},
        {3, "Log", "", "Log 42"},
        {0, "Log", R"(x" /u:Debug ")", {}},
    };
    for (const auto& [type, name, path, commandLine] : rows)
        EXPECT_EQ(CZRLogSender::MakeCommandLine(static_cast<ZRLogType>(type), name, path, "42"), commandLine);
    // The process id is part of the name only for a log of one process; a Debug log has the same
    // name whichever process asks.
    EXPECT_EQ(CZRLogSender::MakeReceiverName(ZRLogType::Process, "Log", "42"), "LogReciver_Log_42");
    EXPECT_EQ(CZRLogSender::MakeReceiverName(ZRLogType::Debug, "Log", "42"), "LogReciver_Log");
}

TEST(LogSender, TracingStaysOffWithoutAReceiver)
{
    EXPECT_FALSE(CZRTrace::Attach("Test"));
    EXPECT_FALSE(CZRLogSender().Connect(ZRLogType::Application, "Log", "", "42"));
    // A start that fails must also leave tracing switched off, as the next line checks.
    EXPECT_FALSE(CZRTrace::Start("Test", "first", "second", ZRLogType::Application, "Log", "", ""));
    EXPECT_FALSE(CZRTrace::IsEnabled());
}

TEST(DebugLogger, StampsFileNamesWithDigitsAndUnderscores)
{
    for (const bool milliseconds : {false, true}) {
        // Every digit becomes a 9, so the comparison depends on the shape and not on the current
        // time.
        std::string shape(CZRDebugLogger::GetTimeStampText(milliseconds).View());
        std::ranges::replace_if(
            shape, [](char character) { return std::isdigit(character) != 0; }, '9');
        EXPECT_EQ(shape, milliseconds ? "99999999999999_999_" : "99999999999999_");
    }
}

} // namespace
} // namespace zrcm
