#include "snmp/support/Scripted.h"

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::ElementsAre;

class SnmpWalk : public Scripted, public testing::WithParamInterface<uint32_t>
{
protected:
    SnmpWalk() { user = GetParam() == kVersion3 ? UsmUser("ann").Clone() : CommunityUser(GetParam()); }

    // Every other message is lost, and every answer comes twice.
    void SpoilTheLine()
    {
        retry.SetRetry(100);
        onRequest = [this](const Sent& request) {
            for (size_t copies = sent.size() % 2 == 0 ? 2 : 0; copies > 0; --copies)
                Serve(request);
        };
    }
};

INSTANTIATE_TEST_SUITE_P(Version, SnmpWalk, testing::Values(kVersion1, kVersion2c, kVersion3));

TEST_P(SnmpWalk, ReturnsExactlyTheSubtreeOverABadLine)
{
    const Texts rows = AddColumn("1.3.1", 7);
    AddColumn("1.3.10", 5);
    bulkLimit = 3;
    SpoilTheLine();
    CTarnMibObjCollection record = Ask({"1.3.1", "1.3.10"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_EQ(NamesOf(record), rows);
    EXPECT_THAT(ValuesOf(record), ElementsAre("1", "2", "3", "4", "5", "6", "7"));
    EXPECT_EQ(sent.back().tag, GetParam() == kVersion1 ? kPduGetNext : kPduGetBulk);
    EXPECT_EQ(sent.back().maxRepetitions, GetParam() == kVersion1 ? 0 : 100);
}

TEST_P(SnmpWalk, EndsWithTheAgentsView)
{
    AddColumn("1.3.1", 2);
    CTarnMibObjCollection record = Ask({"1.3.1"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_EQ(StatusesOf(record),
              GetParam() == kVersion1 ? std::vector({0, 0, kStatusNoSuchName}) : std::vector({0, 0}));
    EXPECT_LE(sent.size(), 3U);
}

TEST_P(SnmpWalk, StopsAtTheRowLimit)
{
    manager.SetConfig({.walkRepetitions = 3, .walkRowLimit = 4});
    const Texts shorter = AddColumn("1.3.1", 3);
    const Texts longer = AddColumn("1.3.2", 9);
    CTarnMibObjCollection record = Ask({"1.3.1"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_EQ(NamesOf(record), shorter);
    record = Ask({"1.3.2"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_EQ(NamesOf(record), Texts(longer.begin(), longer.begin() + 4));

    // An agent whose OIDs do not increase goes round in a circle.
    mib = {{"1.3.3.1", Asn1(1)}, {"1.3.3.1", Asn1(1)}};
    record = Ask({"1.3.3"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_EQ(record.GetMibObjCount(), 4);
}

TEST_P(SnmpWalk, GetBulkFillsItsRowsOverABadLine)
{
    AddColumn("1.3.1", 1);
    AddColumn("1.3.2", 4);
    AddColumn("1.3.3", 4);
    bulkLimit = 4;
    SpoilTheLine();
    CTarnMibObjCollection record = Ask({"1.3.1", "1.3.2", "1.3.3"});
    EXPECT_EQ(GetBulk(record, 1, 4), kOk);
    EXPECT_THAT(NamesOf(record), ElementsAre("1.3.1.1", "1.3.2.1", "1.3.3.1", "1.3.2.2", "1.3.3.2", "1.3.2.3",
                                             "1.3.3.3", "1.3.2.4", "1.3.3.4"));
    EXPECT_TRUE(record.IsComplete());
}

using SnmpBulk = Scripted;

TEST_F(SnmpBulk, SendsOnlyWhatItsNumbersAskFor)
{
    const Texts names = AddColumn("1.3", 4);
    CTarnMibObjCollection record = Ask({names[0], names[1], names[2]});
    EXPECT_EQ(GetBulk(record, 5, 10), kOk);
    EXPECT_EQ(std::pair(sent[0].nonRepeaters, sent[0].maxRepetitions), std::pair(3, 0));
    EXPECT_EQ(GetBulk(record, 1, 0), kOk);
    EXPECT_THAT(GetSentSizes(), ElementsAre(3, 1));
}

TEST_F(SnmpBulk, IsNotContinuedWithAnAgentThatGivesTooLittle)
{
    AddColumn("1.3.1", 1);
    AddColumn("1.3.2", 20);
    bulkLimit = 2;
    CTarnMibObjCollection record = Ask({"1.3.1", "1.3.2"});
    EXPECT_EQ(GetBulk(record, 1, 10), kOk);
    EXPECT_THAT(NamesOf(record), ElementsAre("1.3.1.1", "1.3.2.1"));

    onRequest = [&](const Sent& request) {
        Serve(request);
        bulkLimit = 0;
    };
    for (const bool walk : {false, true}) {
        sent.clear();
        bulkLimit = 2;
        record = Ask({"1.3.2"});
        EXPECT_EQ(walk ? Walk(record) : GetBulk(record, 0, 10), kOk);
        EXPECT_THAT(ValuesOf(record), ElementsAre("1", "2"));
        EXPECT_EQ(sent.size(), 2U);
    }
}

TEST_F(SnmpBulk, KeepsTheShapeOfItsRowsUnderVersion1)
{
    user = CommunityUser(kVersion1);
    AddColumn("1.3.1", 2);
    AddColumn("1.3.2", 1);
    CTarnMibObjCollection record = Ask({"1.3.1", "1.3.2"});
    EXPECT_EQ(GetBulk(record, 0, 9), kOk);
    EXPECT_THAT(StatusesOf(record), ElementsAre(0, 0, 0, 2, 0, 2, 2, 2));
}

TEST_F(SnmpBulk, LosesItsEmptyPlacesWhenItEndsEarly)
{
    AddColumn("1.3", 9);
    bulkLimit = 2;
    onRequest = [&](const Sent& request) {
        if (request.names[0] == "1.3")
            Serve(request);
    };
    for (const WaitMode each : {WaitMode::Complete, WaitMode::FirstAnswer}) {
        mode = each;
        CTarnMibObjCollection record = Ask({"1.3"});
        EXPECT_EQ(GetBulk(record, 0, 5), mode == WaitMode::Complete ? kTimeout : kOk);
        EXPECT_THAT(ValuesOf(record), ElementsAre("1", "2"));
    }
}

TEST_F(SnmpBulk, WalkEndsWithTheRowThatCarriesAnError)
{
    AddColumn("1.3", 9);
    bulkLimit = 2;
    onRequest = [&](const Sent& request) {
        sent.size() == 1 ? Serve(request)
                         : Respond(request, {{{request.names[0], Asn1::Null()}}, kStatusGenErr, 1});
    };
    CTarnMibObjCollection record = Ask({"1.3"});
    EXPECT_EQ(Walk(record), kOk);
    EXPECT_THAT(StatusesOf(record), ElementsAre(0, 0, kStatusGenErr));
}

TEST_F(SnmpBulk, OnlyAGreaterArcLeavesTheSubtree)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.3.2", "1.3.2.9", false}, {"1.3.2", "1.3.3.1", true}, {"1.3.25", "1.3.2.2", false},
        {"1.5.2", "1.3.4", true},    {"1.3.2", "1.3", false},    {"1.3", "1.x", false},
    };
    for (const auto& [base, candidate, beyond] : cases)
        EXPECT_EQ(manager.checkOidHighLow(CTarnOid(base), CTarnOid(candidate)), beyond)
            << base << ' ' << candidate;
}

} // namespace
} // namespace zrcm::snmp
