#include "api/FakeStream.h"
#include "platform/Spooler.h"

#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <functional>
#include <thread>

namespace zrcm {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

class Exchange : public test::FakeStream
{
protected:
    int32_t Ask(int32_t id, const char* pRequest)
    {
        return ZRSendRecvStream(stream, id, pRequest, &pResponse, nullptr);
    }

    void SetTimeOut(int32_t id, const std::string& milliseconds)
    {
        const std::string settings = "<S><Route>" + Setting(id, "Route") + "</Route><UseProtocol>" +
                                     Setting(id, "UseProtocol") + "</UseProtocol><TimeOut>" + milliseconds +
                                     "</TimeOut></S>";
        ASSERT_EQ(ZRSetDeviceHandleSetting(stream, id, settings.c_str()), ZR_OK);
    }

    // Gives one local printer the ids 1 to `count`.
    void OpenQueue(int32_t count)
    {
        spooler->enumLocalPrinters = [] { return std::vector<platform::LocalPrinter>{{"Desk", "USB001"}}; };
        PutPrinter("Desk", {.channels = {0x10010002}});
        for (int32_t id = 1; id <= count; ++id)
            ASSERT_EQ(Open("Desk"), id);
    }

    test::RestoredQueries<platform::SpoolerQueries> spooler{platform::GetSpoolerQueries()};
    char* pResponse = nullptr;
};

TEST_F(Exchange, EachWayToEndHasItsCodeAndLeavesTheIdUsable)
{
    const std::pair<const char*, int32_t> kCases[] = {
        {"bad", ZR_ERROR_BAD_DOCUMENT}, {"unmapped", ZR_ERROR_FAILED},    {"error", ZR_ERROR_DEVICE},
        {"timeout", ZR_ERROR_TIMEOUT},  {"unbuildable", ZR_ERROR_FAILED}, {"fine", ZR_OK},
    };
    const int32_t id = Open();
    for (const auto& [pRequest, code] : kCases) {
        EXPECT_EQ(Ask(id, pRequest), code) << pRequest;
        EXPECT_EQ(pResponse != nullptr, code == ZR_OK) << pRequest;
        const int32_t sent = ZRSendStream(stream, id, pRequest);
        EXPECT_EQ(sent == ZR_OK ? ZRRecvStream(stream, id, &pResponse, 0, nullptr) : sent, code) << pRequest;
        EXPECT_EQ(RunningCount(), 0U) << pRequest;
    }
    EXPECT_STREQ(pResponse, "re:fine");
}

TEST_F(Exchange, NeverWritesIntoABufferThatItLentOut)
{
    const int32_t id = Open();
    const std::string longRequest(5000, 'x');
    ASSERT_EQ(Ask(id, "a"), ZR_OK);
    ASSERT_EQ(Ask(id, longRequest.c_str()), ZR_OK);
    EXPECT_EQ(pResponse, "re:" + longRequest);

    ASSERT_EQ(ZRGetDeviceHandleSetting(stream, id, &pResponse), ZR_OK);
    ASSERT_EQ(Ask(id, longRequest.c_str()), ZR_OK);
    EXPECT_EQ(ZRDeleteBuffer(stream, id, reinterpret_cast<void**>(&pResponse)), ZR_OK);
    EXPECT_EQ(pResponse, nullptr);

    std::array<char, 8> own{'-', '-', '-', '-', '-', '-', '-', '-'};
    pResponse = own.data();
    ASSERT_EQ(Ask(id, "own"), ZR_OK);
    EXPECT_EQ(ZRDeleteBuffer(stream, id, reinterpret_cast<void**>(&pResponse)), ZR_OK);
    EXPECT_EQ(pResponse, own.data());
    EXPECT_STREQ(own.data(), "re:own");
}

// A caller may keep one variable for the texts of several ids, and free a text while a call that was given
// it is pending. A receive takes such a text for the library's, whatever size the caller gives.
TEST_F(Exchange, TakesWhatAnyIdLentOutForTheLibrarysBuffer)
{
    const int32_t lender = Open();
    const int32_t id = Open("192.0.2.2");
    const std::string longRequest(5000, 'x');
    constexpr uint32_t kOverstated = 10000;
    const std::function<char*()> kLenders[] = {
        [&] { return Ask(lender, "a") == ZR_OK ? pResponse : nullptr; },
        [&] { return ZRGetDeviceCapability(stream, lender, &pResponse) ? pResponse : nullptr; },
        [&] { return ZRGetDeviceHandleSetting(stream, lender, &pResponse) == ZR_OK ? pResponse : nullptr; },
    };
    for (const auto& lend : kLenders) {
        char* pLent = lend();
        ASSERT_NE(pLent, nullptr);
        const std::string lentText = pLent;
        ASSERT_EQ(Ask(id, longRequest.c_str()), ZR_OK);
        EXPECT_EQ(pResponse, "re:" + longRequest);
        EXPECT_EQ(pLent, lentText);

        ASSERT_EQ(ZRSendStream(stream, id, longRequest.c_str()), ZR_OK);
        pResponse = pLent;
        ASSERT_EQ(ZRRecvStream(stream, id, &pResponse, kOverstated, nullptr), ZR_OK);
        EXPECT_NE(pResponse, pLent);
        EXPECT_EQ(pResponse, "re:" + longRequest);
        EXPECT_EQ(pLent, lentText);

        const std::string failed = std::to_string(id) + " " + std::to_string(ZR_ERROR_DEVICE) + " null";
        ASSERT_EQ(ZRSendStream(stream, id, "error"), ZR_OK);
        pResponse = pLent;
        ASSERT_EQ(ZRRecvStream(stream, id, &pResponse, kOverstated, OnReceive), ZR_OK);
        EXPECT_EQ(heard.Next(), failed);
        pResponse = pLent;
        ASSERT_EQ(ZRSendRecvStream(stream, id, "error", &pResponse, OnReceive), ZR_OK);
        EXPECT_EQ(heard.Next(), failed);

        ASSERT_EQ(ZRSendStream(stream, id, longRequest.c_str()), ZR_OK);
        pResponse = pLent;
        ASSERT_EQ(ZRRecvStream(stream, id, &pResponse, kOverstated, OnReceive), ZR_OK);
        EXPECT_EQ(heard.Next(), std::to_string(id) + " 0 re:" + longRequest);
        EXPECT_EQ(pLent, lentText);

        pResponse = pLent;
        ASSERT_EQ(ZRSendRecvStream(stream, id, "hold", &pResponse, OnReceive), ZR_OK);
        ASSERT_THAT(held.Next(), EndsWith(" hold"));
        EXPECT_EQ(ZRDeleteBuffer(stream, lender, reinterpret_cast<void**>(&pLent)), ZR_OK);
        Finish();
        EXPECT_EQ(heard.Next(), std::to_string(id) + " 0 re:hold");
    }
}

TEST_F(Exchange, ABufferThatIsTooSmallKeepsTheResponseOnlyWithoutACallback)
{
    const int32_t id = Open();
    std::array<char, 8> own{'-', '-', '-', '-', '-', '-', '-', '\0'};
    EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 6, nullptr), ZR_ERROR_INVALID_ARGUMENT);
    pResponse = own.data();

    ASSERT_EQ(ZRSendStream(stream, id, "abc"), ZR_OK);
    EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 5, nullptr), ZR_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(ZRGetRecvStatus(stream, id), 1);
    EXPECT_EQ(ZRGetRecvDataSize(stream, id), 6);
    EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 6, nullptr), ZR_OK);
    EXPECT_STREQ(own.data(), "re:abc-");
    EXPECT_EQ(ZRGetRecvStatus(stream, id), 0);
    EXPECT_EQ(ZRGetRecvDataSize(stream, id), 0);

    ASSERT_EQ(ZRSendStream(stream, id, "xyz"), ZR_OK);
    ASSERT_EQ(ZRRecvStream(stream, id, &pResponse, 5, OnReceive), ZR_OK);
    EXPECT_EQ(heard.Next(), "1 -13 re:abc-");
    EXPECT_EQ(ZRGetRecvStatus(stream, id), 0);
}

TEST_F(Exchange, EveryTimeOutEndsTheFunctionAndBuildsNothing)
{
    const int32_t id = Open();
    SetTimeOut(id, "30");
    EXPECT_EQ(Ask(id, "hold"), ZR_ERROR_TIMEOUT);
    EXPECT_EQ(RunningCount(), 0U);

    ASSERT_EQ(ZRSendRecvStream(stream, id, "hold", &pResponse, OnReceive), ZR_OK);
    EXPECT_EQ(heard.Next(), "1 -52 null");
    EXPECT_EQ(RunningCount(), 0U);

    ASSERT_EQ(ZRSendStream(stream, id, "hold"), ZR_OK);
    EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 0, nullptr), ZR_ERROR_TIMEOUT);
    EXPECT_EQ(ZRGetRecvStatus(stream, id), 0);
    EXPECT_EQ(pResponse, nullptr);
}

TEST_F(Exchange, CancellingIsHeardExactlyOnce)
{
    const int32_t id = Open();
    ASSERT_EQ(ZRSendStream(stream, id, "hold"), ZR_OK);
    EXPECT_EQ(ZRRecvCancel(stream, id), ZR_OK);
    EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 0, nullptr), ZR_ERROR_STOPPED);

    ASSERT_EQ(ZRSendStream(stream, id, "hold"), ZR_OK);
    ASSERT_EQ(ZRRecvStream(stream, id, &pResponse, 0, OnReceive), ZR_OK);
    EXPECT_EQ(ZRRecvCancel(stream, id), ZR_OK);
    EXPECT_EQ(heard.Next(), "1 -54 null");
    EXPECT_EQ(ZRGetRecvStatus(stream, id), 0);

    ASSERT_EQ(ZRSendRecvStream(stream, id, "hold", &pResponse, OnReceive), ZR_OK);
    EXPECT_EQ(ZRDeleteDeviceHandle(stream, id), ZR_OK);
    EXPECT_THAT(heard.Drain(), ElementsAre("1 -54 null"));
    EXPECT_EQ(RunningCount(), 0U);
}

TEST_F(Exchange, ANewRequestDisplacesTheOldOneAndWaitsForItsOwnEnd)
{
    const int32_t id = Open();
    ASSERT_EQ(ZRSendStream(stream, id, "error"), ZR_OK);
    ASSERT_EQ(ZRSendStream(stream, id, "hold 1"), ZR_OK);
    ASSERT_EQ(ZRRecvStream(stream, id, &pResponse, 0, OnReceive), ZR_OK);
    ASSERT_EQ(ZRSendStream(stream, id, "hold 2"), ZR_OK);
    EXPECT_THAT(heard.Drain(), ElementsAre("1 -54 null"));
    EXPECT_EQ(ZRGetRecvStatus(stream, id), 0);
    EXPECT_EQ(RunningCount(), 1U);

    Finish();
    EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 0, nullptr), ZR_OK);
    EXPECT_STREQ(pResponse, "re:hold 2");
}

TEST_F(Exchange, IdsOfOneDeviceTakeTurnsWithoutBlockingTheSender)
{
    OpenQueue(3);
    ASSERT_EQ(ZRSendStream(stream, 1, "hold 1"), ZR_OK);
    ASSERT_EQ(ZRSendStream(stream, 2, "hold 2"), ZR_OK);
    SetTimeOut(3, "30");
    EXPECT_EQ(Ask(3, "hold 3"), ZR_ERROR_TIMEOUT);
    EXPECT_THAT(held.Drain(), ElementsAre("Exchange hold 1"));

    Finish();
    EXPECT_EQ(held.Next(), "Exchange hold 2");
    Finish();
    for (const int32_t id : {1, 2}) {
        EXPECT_EQ(ZRRecvStream(stream, id, &pResponse, 0, nullptr), ZR_OK);
        EXPECT_EQ(pResponse, "re:hold " + std::to_string(id));
    }
}

TEST_F(Exchange, ACallbackMaySendAndDeleteButNotTerminateOrDeleteTheStream)
{
    inCallback = [&](int32_t id) {
        char* pOwn = nullptr;
        EXPECT_EQ(ZRSendRecvStream(stream, id, "nested", &pOwn, nullptr), ZR_OK);
        EXPECT_EQ(ZRDeleteDeviceHandle(stream, id), ZR_OK);
        EXPECT_EQ(ZRTerminate(stream), ZR_ERROR_FAILED);
        EXPECT_EQ(ZRDeleteStream(stream), ZR_ERROR_FAILED);
        EXPECT_EQ(Open(), id);
    };
    ASSERT_EQ(ZRSendRecvStream(stream, Open(), "outer", &pResponse, OnReceive), ZR_OK);
    EXPECT_EQ(heard.Next(), "1 0 re:outer");
    EXPECT_THAT(Ids(), ElementsAre(1));
}

TEST_F(Exchange, TerminatingEndsWhatACallbackIsBlockedInAndRefusesItsNextCall)
{
    PutPrinter("192.0.2.9", {.zrpc = false, .snmp = false});
    inCallback = [&](int32_t id) {
        EXPECT_EQ(Open("192.0.2.9", 3600000), ZR_ERROR_NOT_FOUND);
        EXPECT_EQ(ZRSendStream(stream, id, "again"), ZR_ERROR_NOT_INITIALIZED);
    };
    ASSERT_EQ(ZRSendRecvStream(stream, Open(), "x", &pResponse, OnReceive), ZR_OK);
    EXPECT_EQ(held.Next(), "IODataZRPCSNMP Capability");
    EXPECT_EQ(ZRTerminate(stream), ZR_OK);
    EXPECT_THAT(heard.Drain(), ElementsAre("1 0 re:x"));
}

std::atomic<int32_t> pendingCallbacks = 0;

int32_t CountCallback(uint32_t, void*, int32_t)
{
    return --pendingCallbacks;
}

TEST_F(Exchange, TerminatingWaitsForACleanThatStillHoldsDevices)
{
    // So many that the other thread is still letting go of them when the stream's own threads have ended.
    for (int32_t i = 0; i < 200; ++i)
        Open();
    ASSERT_EQ(ZRSendRecvStream(stream, 1, "hold", &pResponse, OnReceive), ZR_OK);
    const std::jthread cleaner(ZRClean, ZRGetDeviceInfoCollection(stream));
    EXPECT_EQ(heard.Next(), "1 -54 null");
    EXPECT_EQ(ZRTerminate(stream), ZR_OK);
}

TEST_F(Exchange, EveryAcceptedCallGetsOneCallbackWhileThreadsSendCancelAndDelete)
{
    constexpr size_t kThreads = 4;
    constexpr size_t kRounds = 150;
    OpenQueue(2);
    std::vector<char*> slots(kThreads * kRounds);
    const auto work = [&](size_t thread) {
        for (size_t round = 0; round < kRounds; ++round) {
            const auto id = static_cast<int32_t>(1 + (thread + round / 3) % 2);
            char** ppSlot = &slots[thread * kRounds + round];
            switch ((thread + round) % 6) {
            case 0:
                pendingCallbacks += ZRSendRecvStream(stream, id, "hold", ppSlot, CountCallback) == ZR_OK;
                break;
            case 1:
                pendingCallbacks += ZRSendRecvStream(stream, id, "x", ppSlot, CountCallback) == ZR_OK;
                break;
            case 2: ZRSendStream(stream, id, "x"); break;
            case 3: pendingCallbacks += ZRRecvStream(stream, id, ppSlot, 0, CountCallback) == ZR_OK; break;
            case 4: ZRRecvCancel(stream, id); break;
            default:
                if (ZRDeleteDeviceHandle(stream, id) == ZR_OK)
                    Open("Desk");
            }
        }
    };
    {
        std::vector<std::jthread> threads;
        for (size_t thread = 0; thread < kThreads; ++thread)
            threads.emplace_back(work, thread);
    }
    EXPECT_EQ(ZRTerminate(stream), ZR_OK);
    EXPECT_EQ(pendingCallbacks, 0);
}

} // namespace
} // namespace zrcm
