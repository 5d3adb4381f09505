#include "api/FakeStream.h"
#include "framework/model/ZRTargetLock.h"
#include "platform/PortMonitors.h"
#include "platform/Spooler.h"

#include <gmock/gmock.h>

#include <fstream>
#include <future>

extern "C" int CallFromC(void);

namespace zrcm {
namespace {

using testing::ElementsAre;
using Queues = std::vector<platform::LocalPrinter>;

class Stream : public test::FakeStream
{
protected:
    Stream()
    {
        spooler->enumLocalPrinters = [] {
            return Queues{{"Büro", "USB001"},
                          {"A", R"(\\192.0.2.1\Laser)"},
                          {"A2", R"(\\192.0.2.1\laser)"},
                          {"B", R"(\\192.0.2.2\Laser)"},
                          {"ByMac", "KN1"}};
        };
        PutPrinter("Büro", {.channels = {0x10010002, 0x99, 0x10000005}});
    }

    test::RestoredQueries<platform::SpoolerQueries> spooler{platform::GetSpoolerQueries()};
};

// The results of the exports that take a stream and have the usual codes.
std::vector<int32_t> CallEverything(ZRStream* stream, int32_t id)
{
    char* pText = nullptr;
    return {ZRDeleteDeviceHandle(stream, id),
            ZRGetDeviceHandleSetting(stream, id, &pText),
            ZRSetDeviceHandleSetting(stream, id, ""),
            ZRSendStream(stream, id, ""),
            ZRRecvStream(stream, id, &pText, 0, nullptr),
            ZRSendRecvStream(stream, id, "", &pText, nullptr),
            ZRRecvCancel(stream, id),
            ZRDeleteBuffer(stream, id, reinterpret_cast<void**>(&pText)),
            ZRSetStatePolling(stream, id, "", nullptr)};
}

TEST_F(Stream, AnswersANullStreamAnUnknownIdAndATerminatedStream)
{
    EXPECT_EQ(CallFromC(), 1);
    EXPECT_THAT(CallEverything(nullptr, 1), testing::Each(ZR_ERROR_INVALID_ARGUMENT));
    EXPECT_EQ(ZRDeleteStream(nullptr), ZR_ERROR_INVALID_ARGUMENT);
    for (const int32_t id : {-1, 0, 1}) {
        EXPECT_THAT(CallEverything(stream, id), testing::Each(ZR_ERROR_NOT_FOUND));
        EXPECT_EQ(ZRGetRecvStatus(stream, id), ZR_ERROR_NOT_FOUND);
        EXPECT_EQ(ZRGetRecvDataSize(stream, id), ZR_ERROR_NOT_FOUND);
    }

    ZRDeviceCollection* pCollection = ZRGetDeviceInfoCollection(stream);
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(ZRTerminate(stream), ZR_OK);
    EXPECT_THAT(CallEverything(stream, 1), testing::Each(ZR_ERROR_NOT_INITIALIZED));
    EXPECT_EQ(ZRGetRecvStatus(stream, 1), ZR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(ZRGetRecvDataSize(stream, 1), ZR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(ZRTerminate(stream), ZR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(ZRGetDeviceInfoCollection(stream), nullptr);
    EXPECT_EQ(ZRFindFirst(pCollection), ZR_ERROR_NOT_FOUND);
}

TEST_F(Stream, AFailedInitialisationLeavesNothingBehind)
{
    EXPECT_EQ(ZRInitialize(stream, "list.xml"), ZR_ERROR_ALREADY_INITIALIZED);
    ASSERT_EQ(ZRTerminate(stream), ZR_OK);
    std::ofstream("broken.XML") << "<Files>";
    std::ofstream("broken.Bin") << "no container";
    const std::pair<const char*, int32_t> kCases[] = {
        {"list.dat", ZR_ERROR_INVALID_ARGUMENT},
        {"list", ZR_ERROR_INVALID_ARGUMENT},
        {"missing.bin", ZR_ERROR_INVALID_ARGUMENT},
        {"missing.xml", ZR_ERROR_INVALID_ARGUMENT},
        {"broken.XML", ZR_ERROR_FAILED},
        {"broken.Bin", ZR_ERROR_FAILED},
    };
    for (const auto& [pPath, code] : kCases) {
        EXPECT_EQ(ZRInitialize(stream, pPath), code) << pPath;
        EXPECT_EQ(ZRTerminate(stream), ZR_ERROR_NOT_INITIALIZED) << pPath;
    }
    EXPECT_EQ(ZRInitialize(stream, "list.xml"), ZR_OK);
    EXPECT_EQ(Open(), 1);
}

TEST_F(Stream, GivesOutTheSmallestFreeIdAndWalksInTheOrderGiven)
{
    for (const int32_t id : {1, 2, 3, 4})
        ASSERT_EQ(Open(), id);
    ASSERT_EQ(ZRDeleteDeviceHandle(stream, 4), ZR_OK);
    ASSERT_EQ(ZRDeleteDeviceHandle(stream, 2), ZR_OK);
    for (const int32_t id : {2, 4, 5})
        EXPECT_EQ(Open(), id);
    EXPECT_THAT(Ids(), ElementsAre(1, 3, 2, 4, 5));

    ZRDeviceCollection* pCollection = ZRGetDeviceInfoCollection(stream);
    EXPECT_EQ(ZRFindNext(pCollection), ZR_ERROR_NOT_FOUND);
    EXPECT_EQ(ZRDeleteDeviceHandle(stream, ZRFindFirst(pCollection)), ZR_OK);
    EXPECT_EQ(ZRFindNext(pCollection), 3);
    ZRClean(pCollection);
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(ZRFindNext(pCollection), ZR_ERROR_NOT_FOUND);
}

TEST_F(Stream, RunsOutOfIdsWithoutHarm)
{
    spooler->enumLocalPrinters = [] { return Queues{{"Büro", "USB001"}}; };
    for (int32_t id = 1; id <= ZR_MAX_ID; ++id)
        ASSERT_EQ(ZRCreateDeviceHandle(stream, "Büro", nullptr), id);
    EXPECT_EQ(Open(), ZR_ERROR_FAILED);
    ASSERT_EQ(ZRDeleteDeviceHandle(stream, 77), ZR_OK);
    EXPECT_EQ(Open(), 77);
}

TEST_F(Stream, AQueueOrShareThatIsOpenGetsAFurtherIdWithItsFirstSettings)
{
    EXPECT_EQ(Setting(Open("Büro", 1001), "UseProtocol"), "QRL;D4");
    EXPECT_EQ(Setting(Open("usb001", 2002), "TimeOut"), "1001");
    EXPECT_EQ(Setting(Open("A", 3003), "Route"), "SHARE");
    EXPECT_EQ(Setting(Open("A2", 4004), "TimeOut"), "3003");
    EXPECT_EQ(Setting(Open("B", 5005), "TimeOut"), "5005");
    EXPECT_EQ(Setting(Open("192.0.2.1", 6006), "TimeOut"), "6006");
    EXPECT_EQ(Setting(Open("192.0.2.1", 7007), "TimeOut"), "7007");
}

TEST_F(Stream, ASilentFirstProtocolLeavesTimeForTheSecond)
{
    PutPrinter("192.0.2.3", {.zrpc = false});
    EXPECT_EQ(Setting(Open("192.0.2.3", 3000), "UseProtocol"), "SNMP");
    PutPrinter("192.0.2.1", {.snmp = false, .channels = {0x10010004}});
    EXPECT_EQ(Setting(Open("A", 3000), "UseProtocol"), "WSC/P");
}

TEST_F(Stream, AFailedOpenLeavesNoIdAndHoldsUpNoOther)
{
    PutPrinter("192.0.2.9", {.zrpc = false, .snmp = false});
    auto dead = std::async(std::launch::async, [&] { return Open("192.0.2.9", 3600000); });
    EXPECT_EQ(held.Next(), "IODataZRPCSNMP Capability");
    EXPECT_EQ(Open(), 1);
    Finish();
    EXPECT_EQ(held.Next(), "IODataZRPCSNMP CapabilityForPrinter");
    Finish();
    EXPECT_EQ(dead.get(), ZR_ERROR_NOT_FOUND);

    EXPECT_EQ(Open(R"(\\nowhere\queue)"), ZR_ERROR_NOT_FOUND);
    EXPECT_EQ(ZRCreateDeviceHandle(stream, "192.0.2.1", "<S>"), ZR_ERROR_BAD_DOCUMENT);
    EXPECT_EQ(ZRCreateDeviceHandle(stream, nullptr, nullptr), ZR_ERROR_INVALID_ARGUMENT);
    EXPECT_THAT(Ids(), ElementsAre(1));
}

TEST_F(Stream, FindsThePrinterOfAPortThatKnowsOnlyItsHardwareAddress)
{
    test::RestoredQueries monitors(platform::GetPortMonitorQueries());
    monitors->getPortNumber = [](auto...) { return 4; };
    monitors->getPortText = [](auto...) { return "A2"; };
    auto opened = std::async(std::launch::async, [&] { return Open("ByMac"); });
    EXPECT_EQ(held.Next(), "ProbeKalvoNetPort Probe");
    Answer("ZRMDZRPC", "192.0.2.1", "a2");
    Answer("ZRMDSLP", "192.0.2.3", "A2", {{"SLP.InsideProductName", "VorlanTessik"}});
    Answer("ZRMDZRPC", "192.0.2.2", "A2");
    Answer("ZRMDZRPC", "192.0.2.4", "A2");

    char* pAddress = nullptr;
    ASSERT_TRUE(ZRGetDeviceCapability(stream, opened.get(), &pAddress));
    EXPECT_STREQ(pAddress, "192.0.2.2");
}

TEST_F(Stream, SettingsBelongToTheIdAndARefusedDocumentChangesNothing)
{
    const int32_t id = Open("192.0.2.1", 5000);
    const auto set = [&](const std::string& elements) {
        return ZRSetDeviceHandleSetting(stream, id, ("<S><Route>IP</Route>" + elements + "</S>").c_str());
    };
    std::string seen;
    module.onStop = [&](CZRModuleInstance& instance) {
        CZRModuleParamCollection& params = instance.GetParams();
        seen = std::to_string(ZRReadProperty(params.GetTarget(), "TTL").ToInt()) + " " +
               std::to_string(params.GetParam("ZRMDSNMP.timeout")->ToInt()) + " " +
               std::to_string(params.GetParam("ZRMDZRPC.retry")->ToInt());
    };
    const auto modulesSee = [&] {
        char* pResponse = nullptr;
        EXPECT_EQ(ZRSendRecvStream(stream, id, "x", &pResponse, nullptr), ZR_OK);
        return seen;
    };

    EXPECT_EQ(set("<OverRouter>FALSE</OverRouter><Retry>4</Retry>"), ZR_ERROR_BAD_DOCUMENT);
    EXPECT_EQ(modulesSee(), "0 10000 2");
    EXPECT_EQ(set("<UseProtocol>SNMP</UseProtocol><OverRouter>FALSE</OverRouter><Retry>4</Retry>"
                  "<RetryInterval>250</RetryInterval>"),
              ZR_OK);
    EXPECT_EQ(modulesSee(), "1 250 5");
    EXPECT_EQ(set("<UseProtocol>ZRPC</UseProtocol>"), ZR_OK);
    EXPECT_EQ(modulesSee(), "1 10000 2");
    EXPECT_EQ(Setting(id, "TimeOut"), "5000");
}

} // namespace
} // namespace zrcm
