// A program of its own, because a process opens its log only once, and the receiver must lie beside it.

#include "foundation/trace/ZRLogPacket.h"
#include "foundation/trace/ZRLogSender.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

class TraceControl : public testing::Test
{
protected:
    // Tries up to 30 reads, because the receiver is a separate process that needs time to start.
    // Only a timeout is retried; another failure, or 30 timeouts, gives an empty text that the
    // caller's comparison reports.
    std::string_view NextMessage()
    {
        ZRChannelResult result = ZRChannelResult::TimedOut;
        for (int seconds = 0; seconds < 30 && result == ZRChannelResult::TimedOut; ++seconds)
            result = m_echo.Read();
        return result == ZRChannelResult::Done ? ZRAsText(m_echo.GetReceivedData()) : "";
    }

    CZRLogPacket NextRecord()
    {
        CZRLogPacket packet;
        // Takes a copy, because the next read may replace the bytes behind the message.
        packet.LoadCopy(ZRAsBytes(NextMessage()));
        return packet;
    }

    CZRProcessCommunicator m_echo;
};

TEST_F(TraceControl, StartsTheReceiverAndSendsItEveryRecord)
{
    const auto start = [] {
        return CZRTrace::Start("Test", "first", "second", ZRLogType::Process, "My Log", R"(C:\My Logs\)",
                               "third");
    };
    // The mailslot must exist before the start: the receiver opens it for writing first and exits
    // when that fails.
    ASSERT_TRUE(m_echo.Open("Echo", true));
    ASSERT_TRUE(start());
    // The receiver echoes its arguments before any record, so these four texts come first. The
    // path needs quoting on the command line, yet has to arrive with its single final backslash.
    EXPECT_EQ(NextMessage(), "My Log");
    EXPECT_EQ(NextMessage(), std::to_string(CZRLogSender::GetProcessIdText()));
    EXPECT_EQ(NextMessage(), R"(/o:C:\My Logs\)");
    EXPECT_EQ(NextMessage(), "/u:Proc");
    EXPECT_TRUE(NextRecord().ReadStartRecord().value().executablePath.ends_with("\\trace_test.exe"));

    // A refused second start must send nothing, as the next record expected below is the trace
    // "on".
    EXPECT_FALSE(start());
    CZRTrace::TraceMessage("Test", "on");
    CZRTrace::Notify("Test");
    CZRTrace::Stop("Test");
    CZRTrace::TraceMessage("Test", "off");
    CZRTrace::Notify("Test");
    EXPECT_TRUE(CZRTrace::Attach("Test"));
    CZRTrace::TraceMessage("Test", "on again");
    CZRTrace::Stop("Test");

    using enum ZRLogKind;
    // Six records for the calls above: "off" and the second Notify fall between Stop and Attach
    // and must not appear.
    for (const ZRLogKind kind : {Trace, Notify, Stop, Attach, Trace, Stop})
        EXPECT_EQ(NextRecord().GetKind(), kind);
}

TEST(ProcessCommunicator, EachEndDoesOnlyItsOwnPart)
{
    CZRProcessCommunicator server;
    CZRProcessCommunicator client;
    // A writing end can only be opened once a reading end has created the name.
    EXPECT_FALSE(client.Open("Channel", false));
    EXPECT_EQ(client.Write(ZRAsBytes("x")), ZRChannelResult::WrongEnd);
    ASSERT_TRUE(server.Open("Channel", true));
    ASSERT_TRUE(server.Open("Channel", true)) << "opening again gives the name back first";
    ASSERT_TRUE(client.Open("Channel", false));

    EXPECT_EQ(server.Write(ZRAsBytes("x")), ZRChannelResult::WrongEnd);
    EXPECT_EQ(client.Read(), ZRChannelResult::WrongEnd);
    // Neither refused write may have left a message, so the read finds nothing and times out.
    EXPECT_EQ(server.Read(), ZRChannelResult::TimedOut);
}

} // namespace
} // namespace zrcm
