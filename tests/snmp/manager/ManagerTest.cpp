#include "snmp/support/Scripted.h"

#include <set>
#include <thread>

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;

using SnmpManager = Scripted;

TEST_F(SnmpManager, ChecksItsCallbacks)
{
    const TarnCallback nothing = [](void*, void*) { return 0; };
    EXPECT_EQ(manager.RegistCallbackFunc(15, nothing, this), kBadParameter);
    EXPECT_EQ(manager.RegistCallbackFunc(-1, nothing, this), kBadParameter);
    EXPECT_EQ(manager.RegistCallbackFunc(kCallbackSend, nullptr, nullptr), kBadParameter);
    EXPECT_TRUE(manager.HasTransportCallbacks());

    EXPECT_EQ(manager.RegistCallbackFunc(kCallbackSend, nullptr, this), kOk);
    CTarnMibObjCollection record = Ask({"1.3"});
    EXPECT_EQ(Get(record), kNotReady);
    EXPECT_THAT(log, ElementsAre("Bad Value Parameter!", "Bad Value Parameter!", "NULL-Pointer detect!",
                                 "Callbackfunction not regist!"));
}

TEST_F(SnmpManager, NumbersSessionsAndGivesEachAFreshRetryRecord)
{
    EXPECT_EQ(manager.OpenSession(this, 1400, retry), 0U);
    EXPECT_EQ(manager.OpenSession(nullptr, 1400, retry), 0U);
    manager.CloseSession(session);
    CTarnMibObjCollection record = Ask({"1.3"});
    EXPECT_EQ(Get(record), kNotReady);
    EXPECT_EQ(Walk(record), kNotReady);
    EXPECT_EQ(manager.GetResponse(session, record, mode, nullptr), kNotReady);
    CMibObjCollectionSetT records;
    EXPECT_EQ(manager.GetResponse(session, records, mode, nullptr), kBadParameter);

    retry.CountDownRetry();
    session = manager.OpenSession(this, 1400, retry);
    EXPECT_EQ(session, 2U);
    onRequest = [](const Sent&) {};
    EXPECT_EQ(manager.Get(session, kPeer, agent, *user, record, mode, 1, nullptr), kTimeout);
    EXPECT_EQ(sent.size(), 3U);
}

TEST_F(SnmpManager, RefusesBadRequestsWithoutSending)
{
    CTarnMibObjCollection empty;
    CTarnMibObjCollection record = Ask({"1.3", "1.4"});
    EXPECT_EQ(Get(empty), kBadParameter);
    EXPECT_EQ(Get(record, 0), kBadParameter);
    EXPECT_EQ(GetBulk(record, -1, 1), kBadParameter);
    EXPECT_EQ(GetBulk(record, 0, 0), kBadParameter);
    EXPECT_EQ(GetBulk(record, 0, INT32_MAX), kBadParameter);
    EXPECT_EQ(manager.GetResponse(session, record, mode, nullptr), kBadParameter);
    EXPECT_EQ(manager.EngineSearch(session, kPeer, agent, *user, nullptr), kBadParameter);
    user->SetVersion(kVersion3);
    EXPECT_EQ(Get(record), kBadParameter);
    EXPECT_EQ(manager.SetAny(), kNotOffered);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SnmpManager, StartsItsIdentifiersAtRandomAndKeepsThemWithinSixteenBits)
{
    // That sixteen managers draw the same would happen once in 2^225 runs.
    std::set<int32_t> requestIds;
    std::set<int32_t> msgIds;
    for (int32_t i = 0; i < 16; ++i) {
        CTarnSnmpManager fresh;
        requestIds.insert(fresh.NextRequestId());
        msgIds.insert(fresh.NextMsgId());
    }
    EXPECT_GT(requestIds.size(), 1U);
    EXPECT_GT(msgIds.size(), 1U);
    for (const std::set<int32_t>& drawn : {requestIds, msgIds}) {
        EXPECT_GE(*drawn.begin(), 1);
        EXPECT_LE(*drawn.rbegin(), 32766);
    }

    manager.ContinueIdentifiers(32765, 5);
    EXPECT_EQ(manager.NextRequestId(), 32766);
    EXPECT_EQ(manager.NextRequestId(), 1);
    EXPECT_EQ(manager.NextRequestId(), 2);
    EXPECT_EQ(manager.NextMsgId(), 6);
    manager.ContinueIdentifiers(1, 32766);
    EXPECT_EQ(manager.NextMsgId(), 1);
}

TEST_F(SnmpManager, ReportsFailuresOfTheTransport)
{
    CTarnMibObjCollection record = Ask({"1.3"});
    onRequest = [](const Sent&) {};
    onSilence = [] { return -1; };
    EXPECT_EQ(Get(record), kReceiveFailed);
    log.clear();
    sendResult = -1;
    EXPECT_EQ(Get(record), kSendFailed);
    EXPECT_THAT(log, ElementsAre(" Return function error.:Packet send callback",
                                 " Return function error.:sendTo()",
                                 " Return function error.:CTarnSnmpManager::Get()"));
}

TEST_F(SnmpManager, LetsTheExceptionsOfItsCallbacksPass)
{
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 2));
    onRequest = [&](const Sent& request) {
        if (sent.size() == 1)
            Serve(request);
    };
    onSilence = []() -> int32_t { throw std::runtime_error("stopped"); };
    EXPECT_THROW(Get(record, 2), std::runtime_error);
    EXPECT_THAT(ValuesOf(record), ElementsAre("NULL", "NULL"));

    manager.RegistCallbackFunc(
        kCallbackTraceLeave,
        [](void*, void* pRecord) {
            return static_cast<TarnLogParam*>(pRecord)->function == "Abort"
                       ? throw std::runtime_error("trace")
                       : 0;
        },
        nullptr);
    EXPECT_THROW(manager.Abort(), std::runtime_error);
}

TEST_F(SnmpManager, IsAbortedOnceFromAnyThread)
{
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 1));
    onRequest = [](const Sent&) {};
    onSilence = [&] {
        std::thread([&] { manager.Abort(); }).join();
        return kCallbackTimeout;
    };
    EXPECT_EQ(Get(record), kAborted);
    EXPECT_EQ(budgets.size(), 1U);

    manager.Abort();
    onRequest = [&](const Sent& request) { Serve(request); };
    EXPECT_EQ(Get(record), kAborted);
    EXPECT_EQ(budgets.size(), 1U);
    EXPECT_EQ(Get(record), kOk);
}

TEST_F(SnmpManager, TracesItsOperations)
{
    Texts trace;
    const TarnCallback note = [](void* pContext, void* pRecord) {
        const auto& param = *static_cast<TarnLogParam*>(pRecord);
        EXPECT_TRUE(param.level == LogLevel::Trace && param.module == "SnmpApi" && param.line > 0);
        static_cast<Texts*>(pContext)->push_back(std::string(param.file) + ':' + std::string(param.function));
        return 0;
    };
    {
        CTarnSnmpSyncManager traced;
        traced.RegistCallbackFunc(kCallbackTraceEnter, note, &trace);
        traced.RegistCallbackFunc(kCallbackTraceLeave, note, &trace);
        trace.clear();
        traced.SetAny();
        EXPECT_THAT(trace, ElementsAre("CTarnSnmpSyncManager:SetAny", "CTarnSnmpSyncManager:SetAny"));
    }
    EXPECT_THAT(trace, Contains("CTarnSnmpSyncManager:~CTarnSnmpSyncManager").Times(2));
    EXPECT_EQ(trace.back(), "CTarnSnmpManager:~CTarnSnmpManager");
}

TEST_F(SnmpManager, CountsAlwaysButResetsOneCounterOnlyWhenStarted)
{
    for (const Counter counter :
         {Counter{1, 42}, Counter{2, 1}, Counter{0, 1}, Counter{3, 1}, Counter{1, 0}, Counter{1, 43}})
        manager.CountStatistics(counter);
    EXPECT_EQ(Count({2, 1}), 1U);
    EXPECT_EQ(Count({1, 43}) + Count({2, 0}) + Count({3, 1}) + Count({INT32_MIN, 1}), 0U);

    manager.ResetStatisticsCount({1, 42});
    EXPECT_EQ(Count({1, 42}), 1U);
    manager.StartStatisticsCount();
    manager.ResetStatisticsCount({1, 42});
    EXPECT_EQ(Count({1, 42}), 0U);
    manager.StopStatisticsCount();
    manager.AllResetStatisticsCount();
    EXPECT_EQ(Count({2, 1}), 0U);
}

} // namespace
} // namespace zrcm::snmp
