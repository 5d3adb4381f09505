#include "api/FakeStream.h"
#include "platform/Spooler.h"

#include <gmock/gmock.h>

#include <thread>

namespace zrcm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kZRPC = "ZRMDZRPC";
constexpr const char* kSLP = "ZRMDSLP";

class Discovery : public test::FakeStream
{
protected:
    void Probe(const std::string& settings = R"(<Mode Type="IP"/>)")
    {
        ASSERT_EQ(ZRSetProbeMode(stream, ("<Probe>" + settings + "</Probe>").c_str()), ZR_OK);
        ASSERT_NE(ZRProbe(stream, OnProbe, nullptr), nullptr);
    }

    // Returns when the pump has dealt with the answers so far and has nothing more to report of them.
    void Settle()
    {
        FailProbe();
        ASSERT_EQ(heard.Next(), "0 -1");
    }

    // Returns when no identification is left: only that many ids, or none, are then in use.
    void AwaitIdCount(size_t count)
    {
        const ZRDeadline deadline = ZRDeadlineIn(60000);
        while (Ids().size() != count && ZRDeadline::clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(Ids().size(), count);
    }

    std::string Capability(int32_t id)
    {
        char* pText = nullptr;
        return ZRGetDeviceCapability(stream, id, &pText) ? pText : "<none>";
    }
};

TEST_F(Discovery, ReportsADeviceOnceWithAllThatItsAnswersTold)
{
    PutPrinter("192.0.2.1", {.zrpc = false});
    Probe(R"(<Mode Type="IP" OverRouter="FALSE" MergeNotification="TRUE"/><ExtendInfo>TRUE</ExtendInfo>)");
    Answer(kZRPC, "192.0.2.1", "A1");
    EXPECT_EQ(held.Next(), "IODataZRPCSNMP Capability");
    Answer(kSLP, "FE80::1", "A1");
    Answer(kSLP, "192.0.2.7", "A7", {{"SLP.InsideProductName", "VorlanTessik"}});
    Answer("ZRMDSNMP", "192.0.2.8", "A8");
    Settle();

    Finish();
    EXPECT_EQ(heard.Next(), "1 0");
    EXPECT_EQ(heard.Next(), "1 -3");
    EXPECT_EQ(Setting(1, "UseProtocol"), "SNMP;ZRPC;SLP");
    EXPECT_EQ(Setting(1, "OverRouter"), "FALSE");

    Answer(kSLP, "fe80::1", "A1");
    EXPECT_EQ(heard.Next(), "1 -3");
    EXPECT_EQ(Capability(1), "192.0.2.1 FE80::1 extended");
    EXPECT_THAT(Ids(), ElementsAre(1));
}

TEST_F(Discovery, FoldsByHardwareAddressOnlyAndSilentlyByDefault)
{
    Probe();
    for (const char* pExpected : {"1 0", "2 0"}) {
        Answer(kZRPC, "192.0.2.1", "");
        EXPECT_EQ(heard.Next(), pExpected);
    }
    Answer(kZRPC, "192.0.2.1", "A1");
    EXPECT_EQ(heard.Next(), "3 0");
    Answer(kSLP, "192.0.2.1", "A1");
    Settle();
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 3));
}

TEST_F(Discovery, DropsADeviceThatCannotBeIdentifiedButTriesItsOtherAddress)
{
    PutPrinter("fe80::1", {.snmp = false});
    Probe();
    Answer(kSLP, "fe80::1", "A1");
    EXPECT_EQ(held.Next(), "IODataSNMP CapabilityForPrinter");
    Answer(kSLP, "fe80::1", "A1");
    Answer(kSLP, "192.0.2.1", "A1");
    Settle();

    Finish();
    EXPECT_EQ(heard.Next(), "1 0");
    EXPECT_EQ(Capability(1), "192.0.2.1");
    EXPECT_THAT(Ids(), ElementsAre(1));
}

TEST_F(Discovery, EachFilterKeepsItsDeviceOnly)
{
    const std::pair<const char*, const char*> kCases[] = {
        {R"(<Mode Type="NAME">Laser</Mode>)", "10.0.1.50"},
        {R"(<Mode Type="ID">MDL:laser</Mode>)", "10.0.1.200"},
        {R"(<Mode Type="MACADDRESS">a1</Mode>)", "10.0.1.200"},
        {R"(<Mode Type="IP">10.0.1.50</Mode>)", "10.0.1.50"},
        {R"(<Mode Type="IP">FE80:0:0::1</Mode>)", " fe80::1"},
        {R"(<Mode Type="IPRANGE" Start="10.0.0.1" End="10.0.2.100"/>)", "10.0.1.50"},
        {R"(<Mode Type="IPRANGE" Start="::" End="ffff::"/>)", nullptr},
        {R"(<Mode Type="IPRANGE" Start="" End="255.255.255.255"/>)", nullptr},
    };
    PutPrinter("10.0.1.200", {.name = "laser"});
    PutPrinter("fe80::1", {.name = "Inkjet"});
    for (const auto& [pMode, pKept] : kCases) {
        SCOPED_TRACE(pMode);
        Probe(pMode);
        Answer(kZRPC, "10.0.1.50", "A1");
        Answer(kZRPC, "10.0.1.200", "a1");
        Answer(kSLP, "fe80::1", "B2");
        FailProbe();
        for (int32_t reports = pKept ? 2 : 1; reports > 0; --reports)
            EXPECT_NE(heard.Next(), "<nothing>");
        AwaitIdCount(pKept ? 1 : 0);
        EXPECT_EQ(Capability(pKept ? Ids().front() : 1), pKept ? pKept : "<none>");
        Settle();
    }
}

TEST_F(Discovery, StoppingDropsUnidentifiedDevicesAndQueuedReports)
{
    PutPrinter("192.0.2.9", {.zrpc = false, .snmp = false});
    inCallback = [&](int32_t) {
        FailProbe();
        ZRStopProbe(stream);
    };
    Probe();
    Answer(kZRPC, "192.0.2.9", "A9");
    EXPECT_EQ(held.Next(), "IODataZRPCSNMP Capability");
    Answer(kZRPC, "192.0.2.1", "A1");
    EXPECT_EQ(heard.Next(), "2 0");
    EXPECT_THAT(Ids(), ElementsAre(2));
    EXPECT_EQ(RunningCount(), 0U);

    char* pResponse = nullptr;
    EXPECT_EQ(ZRSendRecvStream(stream, 2, "x", &pResponse, nullptr), ZR_OK);
    EXPECT_THAT(heard.Drain(), IsEmpty());
}

TEST_F(Discovery, ANewProbeEndsEveryIdAndKeepsTheFirstCallback)
{
    Probe();
    char* pResponse = nullptr;
    ASSERT_EQ(ZRSendRecvStream(stream, Open(), "hold", &pResponse, OnReceive), ZR_OK);
    EXPECT_EQ(ZRProbe(stream, nullptr, nullptr), nullptr);
    EXPECT_THAT(Ids(), ElementsAre(1));

    char context[] = "second";
    ASSERT_NE(ZRProbe(
                  stream, [](ZRDeviceCollection*, int32_t, int32_t, void*) {}, context),
              nullptr);
    EXPECT_THAT(heard.Drain(), ElementsAre("1 -54 null"));
    Answer(kZRPC, "192.0.2.1", "A1");
    EXPECT_EQ(heard.Next(), "1 0 second");

    ASSERT_EQ(ZRSetProbeMode(stream, R"(<P><Mode Type="IP"/><Protocol/></P>)"), ZR_OK);
    EXPECT_EQ(ZRProbe(stream, OnProbe, nullptr), nullptr);
    EXPECT_THAT(Ids(), IsEmpty());
    EXPECT_EQ(RunningCount(), 0U);
}

TEST_F(Discovery, ReportsEachOfManyDevicesOnceAndSurvivesRestartsInMidFlood)
{
    constexpr int32_t kDevices = 300;
    const auto flood = [&] {
        for (int32_t i = 0; i < 2 * kDevices; ++i)
            Answer(i < kDevices ? kZRPC : kSLP, "192.0.2.1", std::to_string(i % kDevices).c_str());
    };
    Probe();
    flood();
    std::set<std::string> reports;
    for (int32_t i = 0; i < kDevices; ++i)
        reports.insert(heard.Next());
    Settle();
    EXPECT_EQ(reports.size(), kDevices);
    for (const int32_t id : Ids())
        EXPECT_EQ(Setting(id, "UseProtocol"), "SNMP;ZRPC;SLP");

    inCallback = [&](int32_t id) {
        if (id == 5)
            ZRProbe(stream, OnProbe, nullptr);
    };
    const std::jthread answers([&] {
        for (int32_t i = 0; i < 10; ++i)
            flood();
    });
    for (int32_t round = 0; round < 20; ++round) {
        Probe();
        ZRClean(ZRGetDeviceInfoCollection(stream));
    }
    EXPECT_EQ(ZRTerminate(stream), ZR_OK);
}

TEST_F(Discovery, QueueProbesOpenSuitableQueuesUntilStopped)
{
    test::RestoredQueries spooler(platform::GetSpoolerQueries());
    using Queues = std::vector<platform::LocalPrinter>;
    spooler->enumLocalPrinters = [] {
        return Queues{{"Net", "192.0.2.1"}, {"Off", "USB001"}, {"Desk", "USB002"}, {"Late", "LPT1:"}};
    };
    spooler->enumConnectedPrinters = [] {
        return Queues{{"Orphan", "192.0.2.1"}, {R"(\\192.0.2.5\Hall)", "IP_1", "", R"(\\192.0.2.5)"}};
    };
    PutPrinter("Desk", {.channels = {0x10010003}});
    PutPrinter("Late", {.channels = {0x10010003}});
    inCallback = [&](int32_t) { ZRStopProbe(stream); };

    Probe(R"(<Mode Type="LOCAL"/>)");
    EXPECT_EQ(heard.Next(), "1 0");
    EXPECT_EQ(Setting(1, "UseProtocol"), "REMOTE");
    Probe(R"(<Mode Type="SHARE"/>)");
    EXPECT_EQ(heard.Next(), "1 0");
    EXPECT_EQ(Setting(1, "Route"), "SHARE");
    EXPECT_EQ(ZRTerminate(stream), ZR_OK);
    EXPECT_THAT(heard.Drain(), IsEmpty());
}

} // namespace
} // namespace zrcm
