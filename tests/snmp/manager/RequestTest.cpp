#include "snmp/support/Scripted.h"

#include <map>

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;

class SnmpRequest : public Scripted
{
protected:
    void RefuseMoreThan(size_t count)
    {
        onRequest = [this, count](const Sent& request) {
            request.names.size() > count ? Respond(request, {.errorStatus = kStatusTooBig}) : Serve(request);
        };
    }
};

TEST_F(SnmpRequest, IsDividedAmongTheMessagesAskedFor)
{
    manager.ContinueIdentifiers(1, 1);
    const Texts names = AddColumn("1.3", 5);
    const std::pair<int32_t, std::vector<size_t>> cases[] = {{-1, {5}}, {2, {3, 2}}, {9, {1, 1, 1, 1, 1}}};
    CTarnMibObjCollection record = Ask(names);
    for (const auto& [messageCount, sizes] : cases) {
        sent.clear();
        EXPECT_EQ(Get(record, messageCount), kOk);
        EXPECT_EQ(GetSentSizes(), sizes);
        EXPECT_THAT(ValuesOf(record), ElementsAre("1", "2", "3", "4", "5"));
    }
    EXPECT_EQ(record.GetRequestId(4), 9);
    EXPECT_EQ(record.GetMsgId(4), 9);
}

TEST_F(SnmpRequest, PacksASetBySizeAndSendsAnOversizedValueAlone)
{
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 6));
    int32_t index = 0;
    for (const int32_t size : {600, 600, 600, 2000, 1})
        record[index++].SetOctetValue(kTypeOctetString, Binary(size, 'x'));
    EXPECT_EQ(Set(record), kOk);
    EXPECT_THAT(GetSentSizes(), ElementsAre(2, 1, 1, 2));
    EXPECT_THAT(ToHex(sent.back().datagram), testing::EndsWith("300706022B05040178"
                                                               "300606022B060500"));
    EXPECT_EQ(record.GetRequestParam().messageCount, 4);
}

TEST_F(SnmpRequest, ResendsOnlyWhatIsUnansweredUnderItsOldId)
{
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 2));
    onRequest = [&](const Sent& request) {
        if (sent.size() == 1 || sent.size() == 4)
            Serve(request);
    };
    EXPECT_EQ(Get(record, 2), kOk);
    ASSERT_EQ(sent.size(), 4U);
    EXPECT_TRUE(sent[3].datagram == sent[1].datagram);
    EXPECT_THAT(budgets, ElementsAre(1000, 990, 1000, 1000));
    EXPECT_EQ(Count(kReceiveTimeouts), 2U);
    EXPECT_EQ(Count(kResendsAfterTimeout), 2U);
}

TEST_F(SnmpRequest, IsLostWhenOnlyAStrangerAnswers)
{
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 1));
    onRequest = [&](const Sent& request) { ServeAs(request, "stranger", engine); };
    EXPECT_EQ(Get(record), kTimeout);
    EXPECT_EQ(sent.size(), 3U);
    EXPECT_THAT(log, Contains("Packet dumped. : ").Times(3));
    EXPECT_THAT(log, Contains("Packet lost."));
    EXPECT_THAT(StatusesOf(record), ElementsAre(kStatusUnset));
    EXPECT_EQ(retry.GetRetriesLeft(), 2U);
}

TEST_F(SnmpRequest, IsHalvedAndThenTakenApartWhileItIsTooBig)
{
    const Texts names = AddColumn("1.3", 12);
    RefuseMoreThan(1);
    CTarnMibObjCollection record = Ask(names);
    EXPECT_EQ(Get(record), kOk);
    EXPECT_THAT(GetSentSizes(), ElementsAre(12, 6, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(ValuesOf(record).back(), "12");
    EXPECT_THAT(StatusesOf(record), Each(0));
    EXPECT_EQ(Count(kResendsAfterTooBig), 3U);
}

// A piecewise request is halved down to single varbinds whenever an answer is too big or says nothing of any
// one varbind, and a single varbind that is refused so ends with the error, while the others are read.
TEST_F(SnmpRequest, IsHalvedDownToSingleVarBindsWhenPiecewise)
{
    const Texts names = AddColumn("1.3", 5);
    const auto refuse = [&](size_t most, Reply reply) {
        onRequest = [=, this](const Sent& request) {
            if (request.names.size() <= most && request.names[0] != names[2])
                return Serve(request);
            Reply refusal = reply;
            if (refusal.varBinds.size() == 1)
                refusal.varBinds.resize(request.names.size() + 1, refusal.varBinds[0]);
            Respond(request, refusal);
        };
    };
    const struct
    {
        const char* pLabel;
        size_t most;
        Reply refusal;
        std::vector<size_t> sizes;
        int32_t thirdStatus;
        int32_t largestAfterTooBig;
    } cases[] = {
        {"tooBig", 2, {.errorStatus = kStatusTooBig}, {5, 3, 2, 2, 1}, kStatusTooBig, 2},
        {"genErr naming none",
         1,
         {.errorStatus = kStatusGenErr},
         {5, 3, 2, 2, 1, 1, 1, 1, 1},
         kStatusGenErr,
         0},
        {"noSuchName beyond the list",
         1,
         {.errorStatus = kStatusNoSuchName, .errorIndex = 9},
         {5, 3, 2, 2, 1, 1, 1, 1, 1},
         kStatusNoSuchName,
         0},
        {"a varbind too many",
         1,
         {{{"1.3.9", Asn1(1)}}},
         {5, 3, 2, 2, 1, 1, 1, 1, 1},
         kStatusIllegalMessage,
         0},
    };
    for (const auto& [pLabel, most, refusal, sizes, thirdStatus, largestAfterTooBig] : cases) {
        SCOPED_TRACE(pLabel);
        sent.clear();
        refuse(most, refusal);
        CTarnMibObjCollection record = Ask(names);
        record.SetPiecewise(true);
        EXPECT_EQ(Get(record), kOk);
        EXPECT_EQ(GetSentSizes(), sizes);
        EXPECT_THAT(StatusesOf(record), ElementsAre(0, 0, thirdStatus, 0, 0));
        EXPECT_THAT(ValuesOf(record), ElementsAre("1", "2", "NULL", "4", "5"));
        EXPECT_EQ(record.GetLargestAfterTooBig(), largestAfterTooBig);
    }
}

// The error-index counts the varbinds of the message that it answers, so the varbind that it names is told
// apart there: once a piecewise request has been taken apart, an index within the request but beyond its
// message names nothing.
TEST_F(SnmpRequest, NamesAVarBindByTheErrorIndexOfItsOwnMessage)
{
    const Texts names = AddColumn("1.3", 3);
    // The agent lacks all three, and gives each its own index when asked for it alone.
    const std::map<std::string, int32_t> aloneAt = {{names[0], 1}, {names[1], 2}, {names[2], 0}};
    const struct
    {
        const char* pLabel;
        bool apart;
        std::vector<int32_t> statuses;
        std::vector<int32_t> indices;
        std::vector<bool> named;
    } cases[] = {
        {"in one message",
         false,
         {kStatusNoValue, kStatusNoSuchName, kStatusUnset},
         {2, 2, 2},
         {false, true, false}},
        {"each alone",
         true,
         {kStatusNoSuchName, kStatusNoSuchName, kStatusNoSuchName},
         {1, 2, 0},
         {true, false, false}},
    };
    for (const auto& [pLabel, apart, statuses, indices, named] : cases) {
        SCOPED_TRACE(pLabel);
        onRequest = [&](const Sent& request) {
            const bool alone = request.names.size() == 1;
            Respond(request, {.errorStatus = alone || !apart ? kStatusNoSuchName : kStatusTooBig,
                              .errorIndex = alone ? aloneAt.at(request.names[0]) : 2});
        };
        CTarnMibObjCollection record = Ask(names);
        record.SetPiecewise(true);
        EXPECT_EQ(Get(record), kOk);
        EXPECT_EQ(StatusesOf(record), statuses);
        std::vector<int32_t> indicesNow;
        std::vector<bool> namedNow;
        for (int32_t i = 0; i < record.GetMibObjCount(); ++i) {
            indicesNow.push_back(record[i].GetErrorIndex());
            namedNow.push_back(record[i].IsNamedByErrorIndex());
        }
        EXPECT_EQ(indicesNow, indices);
        EXPECT_EQ(namedNow, named);
    }
}

TEST_F(SnmpRequest, KeepsTheValuesOfASetThatIsSplit)
{
    RefuseMoreThan(1);
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 3));
    record[2].SetIntegerValue(kTypeInteger, 77);
    EXPECT_EQ(Set(record), kOk);
    EXPECT_THAT(GetSentSizes(), ElementsAre(3, 1, 1, 1));
    EXPECT_EQ(sent.back().tag, kPduSet);
    EXPECT_THAT(ToHex(sent.back().datagram), testing::EndsWith("02014D"));
}

TEST_F(SnmpRequest, FailsWhenItIsTooBigAndCannotBeSplit)
{
    RefuseMoreThan(0);
    CTarnMibObjCollection record = Ask({"1.3.1"});
    EXPECT_EQ(Get(record), kTooBig);
    EXPECT_THAT(StatusesOf(record), ElementsAre(kStatusTooBig));
    EXPECT_EQ(GetBulk(record, 0, 3), kTooBig);
}

TEST_F(SnmpRequest, EndsAsItsModeSays)
{
    CTarnMibObjCollection record = Ask(AddColumn("1.3", 2));
    mode = WaitMode::FirstAnswer;
    EXPECT_EQ(Get(record, 2), kOk);
    EXPECT_THAT(ValuesOf(record), ElementsAre("1", "NULL"));
    mode = static_cast<WaitMode>(4);
    EXPECT_EQ(Get(record), kBadParameter);
}

TEST_F(SnmpRequest, CompletesEveryRecordOfASet)
{
    const Texts rows = AddColumn("1.3.1", 3);
    AddColumn("1.3.2", 1);
    bulkLimit = 2;
    CMibObjCollectionSetT records;
    records.Append(Ask({"1.3.2.1"}));
    records.Append(Ask({"1.3.1"}));
    records.Append(Ask({"1.3.1"}));
    CTarnSnmpManager& async = manager;
    ASSERT_EQ(async.Get(session, "one", agent, *user, records[0], 1), kOk);
    ASSERT_EQ(async.GetBulk(session, "two", agent, *user, records[1], 0, 3), kOk);
    ASSERT_EQ(async.Walk(session, "two", agent, *user, records[2], 5), kOk);

    EXPECT_EQ(async.GetResponse(session, records, WaitMode::AllRecords, nullptr), kOk);
    EXPECT_THAT(ValuesOf(records[0]), ElementsAre("1"));
    EXPECT_EQ(NamesOf(records[1]), rows);
    EXPECT_EQ(NamesOf(records[2]), rows);
}

} // namespace
} // namespace zrcm::snmp
