// The probe with a real protocol above the fake socket, or with a fake protocol.

#include "modules/discovery/ScriptedDevice.h"
#include "modules/discovery/probe/ZRMDProbe.h"
#include "modules/discovery/slp/ZRMDSLP.h"
#include "modules/discovery/zrpc/ZRMDZRPC.h"
#include "platform/SystemError.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <future>

namespace zrcm {
namespace {

using test::FailureClass;
using test::ZRPCDatagram;
using testing::ElementsAre;
using testing::IsEmpty;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Instance name="Find" module="ZRMDProbe" method="Probe">
        <Instance name="ZRPC" module="ZRMDZRPC" method="Send" methodRecv="Recv">
          <Const name="unicast" value="false"/>
          <Instance name="Socket" module="Fake"/>
        </Instance>
      </Instance>
      <Instance name="Scripted" module="ZRMDProbe" method="Probe">
        <Instance name="Child" module="Fake" method="Send" methodRecv="Recv"/>
      </Instance>
      <Instance name="Deaf" module="ZRMDProbe" method="Probe">
        <Instance name="NoList" module="ZRMDZRPC" method="Send" methodRecv="Recv"/>
        <Instance name="NoSocket" module="ZRMDSLP" method="AttrRqst" methodRecv="AttrRply"/>
        <Instance name="Child" module="Fake" method="Send" methodRecv="Recv"/>
      </Instance>
      <Instance name="Pair" module="ZRMDProbe" method="Probe">
        <Instance name="One" module="Fake" method="Send" methodRecv="Recv"/>
        <Instance name="Two" module="Fake" method="Send" methodRecv="Recv"/>
      </Instance>
      <Instance name="Misspelt" module="ZRMDProbe" method="probe"/>
    </ModuleMapping>)";

constexpr std::string_view kZRPC = R"(
    <ZRPC>
      <PacketList name="Find">
        <Function deviceType="00" function="0000" packetType="P" onUnsupported="false"/>
      </PacketList>
      <PacketFormat deviceType="00" function="0000">
        <RecvDataFormat>
          <Field name="Id" type="Byte" propertyPath="Id"/>
          <Field name="Rows" type="ULong" propertyPath="Rows"><Field name="Cell" type="Byte"/></Field>
        </RecvDataFormat>
      </PacketFormat>
    </ZRPC>)";

constexpr std::string_view kSLP = R"(<SLP><PacketList name="Deaf"/></SLP>)";

ZRBytes Answer(const std::string& data, const std::string& result = "0000")
{
    return ZRPCDatagram("70 00 00 0000" + result + "0000" + data);
}

template <class Exception, class... Arguments>
ZRFailure Failure(Arguments... arguments)
{
    return ZRTry("test", [&] { ZRRaise<Exception>("test", arguments...); });
}

// Reads as 0, except the first time, when it fails.
class FirstReadFails final : public IZRVariantObjectIF
{
public:
    ZRVariantType GetType() const override { return ZRVariantType::Long; }
    void SetValue(const CZRVariant& /*value*/) override {}
    void GetValue(CZRVariant& value) const override
    {
        if (m_reads++ == 0)
            ZRRaise<EZRNotExistException>("test", "setting");
        value.SetLong(0);
    }

private:
    mutable std::atomic<int> m_reads = 0;
};

bool IsSend(const CZRModuleInstance& child)
{
    return child.GetParams().GetMethodName() == "Send";
}

class Probe : public testing::Test, protected test::Framework
{
protected:
    Probe()
    {
        Add<CZRMDProbe>("ZRMDProbe").Add<CZRMDZRPC>("ZRMDZRPC").Add<CZRMDSLP>("ZRMDSLP");
        Load({kMapping, kZRPC, kSLP}, "bool IsSecond() { return Prooerties.Id == 2; }");
        fake.waitForReplies = true;
    }

    // Without a progress listener.
    ZRInstancePtr Start(std::string_view function, bool withList = true)
    {
        return api.Probe(ListeningOptions().pListener, withList ? &Targets() : nullptr, function, function,
                         &params);
    }

    void SetParam(std::string_view name, int32_t value) { params.GetParam(name, true)->SetLong(value); }

    // The id of the device that is reported next.
    std::string NextDevice()
    {
        const test::Report report = NextReport();
        if (report.info.GetKind() != ZRCallbackKind::Probe)
            return report.exceptionText;
        return std::string(ZRReadProperty(report.info.GetTarget(), "Id").ToString()) +
               (report.info.IsMarge() ? " again" : "");
    }
};

TEST_F(Probe, ListsAndReportsEachAnswerUntilItIsStopped)
{
    Controller().GetMargeConditionList().AddNew()->SetPath("Id");
    for (const char* pId : {"01", "02", "01"})
        fake.QueueReply(Answer(pId));

    const ZRInstancePtr probe = Start("Find");
    EXPECT_EQ(NextDevice(), "1");
    EXPECT_EQ(NextDevice(), "2");
    EXPECT_EQ(NextDevice(), "1 again");
    EXPECT_EQ(FailureClass([&] { probe->CallMethod(); }), "EZRInvalidCallException");

    probe->Stop();
    EXPECT_THAT(PendingReports(), IsEmpty());
    EXPECT_EQ(Targets().GetCount(), 2U);
    EXPECT_EQ(fake.Writes().size(), 1U);
    EXPECT_EQ(FailureClass([&] { Start("Misspelt"); }), "EZRUnsupportedException");
}

TEST_F(Probe, LetsTheConditionJudgeTheAnswer)
{
    api.SetConst("condition", "IsSecond", "ZRMDZRPC");
    fake.QueueReply(Answer("01"));
    fake.QueueReply(Answer("02"));

    const ZRInstancePtr probe = Start("Find");
    EXPECT_EQ(NextDevice(), "2");
    EXPECT_EQ(Targets().GetCount(), 1U);
}

TEST_F(Probe, GivesTheListenerATargetOfItsOwnWithoutAList)
{
    fake.QueueReply(Answer("01"));
    const ZRInstancePtr probe = Start("Find", false);
    const ZRTargetPtr found(NextReport().info.GetTarget());
    EXPECT_EQ(ZRReadProperty(found.get(), "Id").ToInt(), 1);
}

TEST_F(Probe, OutlivesBadDatagramsButNotABrokenSocket)
{
    // The error reply makes the probe rest for the rest of its wait.
    SetParam("Probe_Interval", 20);
    fake.QueueReply(Answer("01 FFFFFFFF"));
    fake.QueueReply(Answer("02 00"));
    fake.QueueReply(Answer("03", "FF01"));
    fake.QueueFailure(Failure<EZRCommunicationException>(platform::kErrorMessageSize, ""));
    fake.QueueFailure(Failure<EZRCommunicationException>(platform::kErrorConnectionReset, ""));
    fake.QueueFailure(Failure<EZROpenException>("", 0U));
    fake.QueueReply(Answer("04"));
    fake.QueueFailure(Failure<EZROpenException>("CZRSock", 0U));
    fake.QueueReply(Answer("05"));

    const ZRInstancePtr probe = Start("Find");
    EXPECT_EQ(NextDevice(), "4");
    EXPECT_EQ(NextReport().exceptionClass, "EZROpenException");
    probe->Stop();
    EXPECT_EQ(Targets().GetCount(), 1U);
}

TEST_F(Probe, RepeatsItsRequestForNoDeviceInParticular)
{
    constexpr int32_t kLongestWait = 50'000;
    SetParam("Probe_RetryCount", 2);
    SetParam("ZRMDProbe.Probe_RetryInterval", 20);
    api.SetConst("Probe_Interval", std::to_string(kLongestWait));

    // Answers come without a pause, until the probe has nothing more to send and so allows a long wait.
    int sends = 0;
    std::promise<void> settled;
    fake.onCall = [&](CZRModuleInstance& child) {
        CZRModuleParamCollection& call = child.GetParams();
        EXPECT_TRUE(ZRReadProperty(call.GetTarget(), "Id").IsEmpty());
        const int32_t wait = call.Find("timeout")->ToLong();
        if (IsSend(child)) {
            ++sends;
        } else if (wait == kLongestWait) {
            settled.set_value();
            child.SleepUnlessStopped(wait);
        } else {
            EXPECT_LE(wait, 20);
            ZRWriteProperty(call.GetTarget(), "Id", CZRVariant(1));
            call.GetResult().SetBool(true);
        }
    };

    const auto start = Clock::now();
    const ZRInstancePtr probe = Start("Scripted");
    settled.get_future().wait();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
    probe->Stop();
    EXPECT_EQ(sends, 3);
}

TEST_F(Probe, RestsAndReportsNoDeviceWhileItCannotListen)
{
    SetParam("Probe_Interval", 20);
    int receives = 0;
    std::promise<void> fourthReceive;
    fake.onCall = [&](CZRModuleInstance& child) {
        if (IsSend(child))
            ZRRaise<EZRCommunicationException>("test", 10051U, "");
        if (++receives == 4)
            fourthReceive.set_value();
        if (receives % 2 == 0)
            ZRRaise<EZRTimeoutException>("test");
    };

    const auto start = Clock::now();
    const ZRInstancePtr probe = Start("Deaf");
    fourthReceive.get_future().wait();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(45));
    probe->Stop();
    EXPECT_THAT(PendingReports(),
                ElementsAre(testing::Field(&test::Report::exceptionClass, "EZRCommunicationException")));
    EXPECT_EQ(Targets().GetCount(), 0U);
}

// A reply that the child passes over ends its receive at once, as an error reply to a ZRPC request does.
TEST_F(Probe, RestsAfterAReplyThatItPassesOver)
{
    SetParam("Probe_Interval", 20);
    int receives = 0;
    std::promise<void> fourthReceive;
    fake.onCall = [&](CZRModuleInstance& child) {
        if (IsSend(child))
            return;
        if (++receives == 4)
            fourthReceive.set_value();
        child.GetParams().GetResult().SetBool(false);
    };

    const auto start = Clock::now();
    const ZRInstancePtr probe = Start("Scripted");
    fourthReceive.get_future().wait();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(45));
    probe->Stop();
    EXPECT_THAT(PendingReports(), IsEmpty());
    EXPECT_EQ(Targets().GetCount(), 0U);
}

// Of two threads, the one that reads the settings first fails at it and ends without a word.
TEST_F(Probe, EndsQuietlyWhenItCannotReadItsSettings)
{
    FirstReadFails retryCount;
    params.GetParam("Probe_RetryCount", true)->SetObject(&retryCount);
    std::atomic<int> sends = 0;
    std::promise<void> receiving;
    fake.onCall = [&](CZRModuleInstance& child) {
        if (IsSend(child)) {
            ++sends;
            return;
        }
        receiving.set_value();
        child.SleepUnlessStopped(60'000);
    };

    const ZRInstancePtr probe = Start("Pair");
    receiving.get_future().wait();
    probe->Stop();
    EXPECT_EQ(sends, 1);
    EXPECT_THAT(PendingReports(), IsEmpty());
}

TEST_F(Probe, KeepsQuietAboutASendThatTheStopBreaks)
{
    std::promise<void> sending;
    fake.onCall = [&](CZRModuleInstance& child) {
        sending.set_value();
        child.SleepUnlessStopped(60'000);
    };

    const ZRInstancePtr probe = Start("Scripted");
    sending.get_future().wait();
    probe->Stop();
    EXPECT_THAT(PendingReports(), IsEmpty());
}

} // namespace
} // namespace zrcm
