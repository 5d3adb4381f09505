/*
 * Sends one request to a broadcast peer and collects what several agents answer, for the three
 * protocol versions. Scripted callbacks stand in for the network: onRequest delivers answers to
 * what was sent, and onSilence decides what happens when nothing is left to receive. The tests
 * differ in the wait mode, which sets when the collection ends. Agents and records are filled side
 * by side, one record for each responder.
 */
#include "snmp/support/Scripted.h"

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr uint32_t kEndless = 600'000;

// Two agents answer the broadcast. A collection that would run on is aborted when they have nothing more to
// say.
class SnmpAnyAgent : public Scripted, public testing::WithParamInterface<uint32_t>
{
protected:
    SnmpAnyAgent()
    {
        user = GetParam() == kVersion3 ? UsmUser("ann", kAuthHmacSha).Clone() : CommunityUser(GetParam());
        records.Append(Ask(AddColumn("1.3", 2)));
        AddColumn("1.4", 3);
        onRequest = [this](const Sent& request) { ServeBoth(request); };
        // Waiting for all agents has no natural end, since nobody knows how many will answer.
        // Aborting at the first silence ends such a call with kAborted instead of letting it use
        // up kEndless.
        onSilence = [this] {
            manager.Abort();
            return kCallbackTimeout;
        };
    }

    void ServeBoth(const Sent& request)
    {
        // A well-formed sequence that is no SNMP message arrives ahead of the answers. Its sender
        // must not turn up among the agents.
        Deliver(FromHex("3003020101"), "noise");
        // A request to "all" is answered by both agents, a follow-up to one name by that agent
        // alone.
        if (request.peer != "two")
            ServeAs(request, "one", engine);
        // Its own engine ID and boot count mean that version 3 state has to be kept per responder,
        // not per call.
        if (request.peer != "one")
            ServeAs(request, "two", {.id = "engine-two", .boots = 9});
    }

    Result GetAny(WaitMode waitMode, uint32_t totalTime = kEndless)
    {
        return manager.GetAny(session, "all", agents, *user, records, waitMode, 2, totalTime, &retry);
    }

    Texts GetAgentNames()
    {
        Texts names;
        for (int32_t i = 0; i < agents.GetAgentCount(); ++i)
            names.push_back(agents[i].GetName());
        // Both collections share one index: records[i] belongs to agents[i].
        EXPECT_EQ(records.GetCount(), agents.GetCount());
        return names;
    }

    CAgentCollection agents;
    CMibObjCollectionSetT records;
};

INSTANTIATE_TEST_SUITE_P(Version, SnmpAnyAgent, testing::Values(kVersion1, kVersion2c, kVersion3));

TEST_P(SnmpAnyAgent, CollectsOneRecordPerResponder)
{
    EXPECT_EQ(GetAny(WaitMode::AllAgents), kAborted);
    ASSERT_THAT(GetAgentNames(), ElementsAre("one", "two"));
    EXPECT_THAT(ValuesOf(records[0]), ElementsAre("1", "2"));
    EXPECT_THAT(ValuesOf(records[1]), ElementsAre("1", "2"));
}

TEST_P(SnmpAnyAgent, EndsWithTheFirstAnswer)
{
    EXPECT_EQ(GetAny(WaitMode::FirstAnswer), kOk);
    EXPECT_THAT(GetAgentNames(), ElementsAre("one"));
}

TEST_P(SnmpAnyAgent, EndsWithTheFirstCompleteResponder)
{
    EXPECT_EQ(GetAny(WaitMode::Complete), kOk);
    // Looks at the first name instead of the whole list, because the other agent may have been
    // recorded by the time the first is complete.
    ASSERT_EQ(GetAgentNames().at(0), "one");
    EXPECT_THAT(ValuesOf(records[0]), ElementsAre("1", "2"));
}

TEST_P(SnmpAnyAgent, EndsWhenItsTimeIsUpOrItsTransportFails)
{
    // The call uses up records: nothing is left when no one answers, and the next call fails with
    // kBadParameter until the request is put back.
    const CTarnMibObjCollection request = records[0];
    onRequest = [](const Sent&) {};
    onSilence = [] { return kCallbackTimeout; };
    EXPECT_EQ(GetAny(WaitMode::AllAgents, 1), kTimeout);
    EXPECT_THAT(GetAgentNames(), ElementsAre());
    EXPECT_EQ(GetAny(WaitMode::AllAgents), kBadParameter);

    records.Append(request);
    // Unlike kCallbackTimeout, -1 reports a failed transport, which ends the call at once instead
    // of leading to another wait.
    onSilence = [] { return -1; };
    EXPECT_EQ(GetAny(WaitMode::AllAgents), kReceiveFailed);
}

TEST_P(SnmpAnyAgent, GivesEachResponderItsRowsEvenWhenItAnswersLate)
{
    onRequest = [](const Sent&) {};
    // The first broadcast meets silence. Then both agents answer that same request through
    // sent[0], and later requests in the usual way, so an answer must still be accepted after its
    // wait has run out. A later silence aborts the call.
    onSilence = [&] {
        if (budgets.size() > 1) {
            manager.Abort();
        } else {
            onRequest = [this](const Sent& request) { ServeBoth(request); };
            ServeBoth(sent[0]);
        }
        return kCallbackTimeout;
    };
    records[0] = Ask({"1.4"});
    // With no non-repeaters and three repetitions, the single name asked for grows into three rows
    // for each responder.
    EXPECT_EQ(manager.GetBulkAny(session, "all", agents, *user, records, WaitMode::AllAgents, 0, 3, kEndless,
                                 &retry),
              kAborted);
    ASSERT_THAT(GetAgentNames(), ElementsAre("one", "two"));
    EXPECT_THAT(ValuesOf(records[0]), ElementsAre("1", "2", "3"));
    EXPECT_THAT(ValuesOf(records[1]), ElementsAre("1", "2", "3"));
}

using SnmpBroadcast = Scripted;

TEST_F(SnmpBroadcast, IsRepeatedForTheAgentsThatMissedIt)
{
    AddColumn("1.3", 1);
    retry.SetTimeout(1);
    onRequest = [&](const Sent& request) {
        // The first two broadcasts go unanswered. The third must still go to "all", since no agent
        // is known yet, and its answer completes the call.
        if (sent.size() >= 3)
            ServeAs(request, "late", engine);
    };
    CAgentCollection agents;
    CMibObjCollectionSetT records;
    records.Append(Ask({"1.3"}));
    ASSERT_EQ(manager.GetNextAny(session, "all", agents, *user, records, mode, 1, kEndless, &retry), kOk);
    EXPECT_EQ(sent[2].peer, "all");
    EXPECT_THAT(NamesOf(records[0]), ElementsAre("1.3.1"));
}

} // namespace
} // namespace zrcm::snmp
