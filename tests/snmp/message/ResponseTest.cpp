/*
 * Sends gets, sets and get-nexts to a scripted agent and checks what its answers leave in the
 * record. Each test puts a handler in onRequest, which builds an answer from the request it is
 * handed and delivers it. The record that Ask made is then compared by name, value and status,
 * beside the result code, the counters and the log. An answer that fits the request fills the
 * record, an error status in it still gives kOk, and an answer that does not fit ends in a
 * timeout.
 */
#include "snmp/support/Scripted.h"

namespace zrcm::snmp {
namespace {

using namespace test;
using testing::ElementsAre;

using SnmpResponse = Scripted;

TEST_F(SnmpResponse, AnswersARequestOfTheStandardLayout)
{
    // Fixes the request-id at 1, so that the whole request can be compared octet by octet below.
    manager.ContinueIdentifiers(1, 1);
    user = CommunityUser(kVersion2c, "");
    // Lengths in four octets, a request-id in five, a counter in six.
    onRequest = [&](const Sent& request) {
        Binary datagram =
            FromHex("30840000002D 020101 0400 A2820024 02050000000000 020100 020100 308114 3012 "
                    "06082B06010201010100 4106000000 80FFFF");
        // Octet 18 follows the message header (6), the version (3), the community (2), the PDU
        // header (4), 02 05 and one leading zero. The id thus fills the last four of its five
        // octets, and the leading zero keeps it from reading as negative.
        datagram.SetDword(18, static_cast<uint32_t>(request.requestId), ZRByteOrder::Big);
        Deliver(datagram);
    };
    CTarnMibObjCollection record = Ask({"1.3.6.1.2.1.1.1.0"});
    ASSERT_EQ(Get(record), kOk);
    EXPECT_EQ(ToHex(sent[0].datagram),
              "30200201010400A019020102020100020100300E300C06082B060102010101000500");
    // The six octets 00 00 00 80 FF FF are 0x80FFFF, or 8454143.
    EXPECT_THAT(ValuesOf(record), ElementsAre("8454143"));
    for (const Counter counter : {kOutPkts, kOutGetRequests, kInPkts, kInGetResponses})
        EXPECT_EQ(Count(counter), 1U) << counter.number;
}

TEST_F(SnmpResponse, KeepsEachTypeOfValue)
{
    // Each row holds the element sent, then the type, text and status expected. The string is
    // given its length of 3, as the literal alone would end at its zero octet. The exception 81 00
    // has no type of its own in the record: it reads as the integer 0, and only the status tells
    // it from a real one.
    const std::tuple<const char*, uint32_t, std::string, int32_t> cases[] = {
        {"02 01 FB", kTypeInteger, "-5", 0},
        {"04 03 616200", kTypeOctetString, std::string("ab\0", 3), 0},
        {"06 01 00", kTypeOid, "0.0", 0},
        {"40 04 0A000001", kTypeIpAddress, "10.0.0.1", 0},
        {"43 02 0100", kTypeTimeTicks, "256", 0},
        {"44 01 78", kTypeOpaque, "x", 0},
        {"46 05 0100000000", kTypeCounter64, "4294967296", 0},
        {"81 00", kTypeInteger, "0", kStatusNoSuchInstance},
        {"05 00", kTypeNull, "NULL", 0},
    };
    for (const auto& [hex, type, value, status] : cases) {
        onRequest = [&, received = Asn1(FromHex(hex))](const Sent& request) {
            Respond(request, {{{"1.3.1", received}}});
        };
        CTarnMibObjCollection record = Ask({"1.3.1"});
        ASSERT_EQ(Get(record), kOk) << hex;
        EXPECT_EQ(record[0].GetType(), type) << hex;
        EXPECT_THAT(ValuesOf(record), ElementsAre(value)) << hex;
        EXPECT_THAT(StatusesOf(record), ElementsAre(status)) << hex;
    }
}

// Agents send an error with the varbinds of the request, with none, with some other number of them, or with
// other names. The error fields alone tell what became of each varbind, which keeps the name and value asked.
TEST_F(SnmpResponse, SpreadsAnErrorOverTheVarBindsWhateverTheAnswerHolds)
{
    constexpr std::nullopt_t kEcho = std::nullopt; // the agent's own varbinds of the names asked
    const struct
    {
        bool set;
        std::optional<size_t> strangers; // else so many varbinds of another name
        int32_t status;
        int32_t index;
        // Varbinds before the index get 201 in a get or 200 in a set, the one it points at gets
        // the status itself, and those after it -1. Index 0 gives the status to all three, while 9
        // points past them and leaves 201 everywhere. commitFailed puts 200 on both sides of the
        // index, and undoFailed marks all three although its index is 2.
        std::vector<int32_t> statuses;
    } cases[] = {
        {false, kEcho, kStatusNoSuchName, 2, {201, 2, -1}},
        {false, kEcho, kStatusGenErr, 0, {5, 5, 5}},
        {false, kEcho, kStatusGenErr, 9, {201, 201, 201}},
        {true, kEcho, kStatusBadValue, 2, {200, 3, -1}},
        {true, kEcho, kStatusCommitFailed, 2, {200, 14, 200}},
        {true, kEcho, kStatusUndoFailed, 2, {15, 15, 15}},
        {false, 0, kStatusGenErr, 2, {201, 5, -1}},
        {false, 0, kStatusNoSuchName, 0, {2, 2, 2}},
        {false, 1, kStatusNoSuchName, 3, {201, 201, 2}},
        {false, 3, kStatusGenErr, 2, {201, 5, -1}},
        {false, 4, kStatusGenErr, 9, {201, 201, 201}},
    };
    const Texts names = AddColumn("1.3", 3);
    for (const auto& [set, strangers, status, index, statuses] : cases) {
        SCOPED_TRACE(testing::Message() << (set ? "set " : "get ") << status << ' ' << index << " with "
                                        << (strangers ? std::to_string(*strangers) : "the echo"));
        sent.clear();
        onRequest = [&](const Sent& request) {
            // The strangers carry the value 7, which would show up among the values below if the
            // answer's varbinds were copied into the record.
            Respond(request, {strangers ? VarBinds(*strangers, {"1.3.9", Asn1(7)}) : mib, status, index});
        };
        CTarnMibObjCollection record = Ask(names);
        // An error status is still an answer, so the call succeeds after one request and the
        // failure is told by the statuses.
        EXPECT_EQ(set ? Set(record) : Get(record), kOk);
        EXPECT_EQ(sent.size(), 1U);
        EXPECT_EQ(StatusesOf(record), statuses);
        EXPECT_EQ(record[2].GetErrorIndex(), index);
        EXPECT_THAT(ValuesOf(record), testing::Each("NULL"));
        EXPECT_EQ(record[2].GetOid().GetString(), names[2]);
        EXPECT_EQ(record.GetResponseError().status, status);
    }
    // The counter runs on over the whole table, in which five rows send genErr.
    EXPECT_EQ(Count(kInGenErrs), 5U);
}

TEST_F(SnmpResponse, IsDroppedUnlessItFitsTheRequest)
{
    const Reply good{{{"1.3.1", Asn1(1)}}};
    using Make = std::function<Binary(int32_t)>;
    // Each row holds the first log line, the counter that must move and the maker of the datagram.
    // An empty counter has group 0 and is expected to read 0. The counters are not reset between
    // rows, so each real one may stand in one row only for its count to be 1.
    const std::tuple<std::string, Counter, Make> cases[] = {
        {"Illegal message. :version", {}, [&](int32_t id) { return CommunityMessage(0, good.ToPdu(id)); }},
        {"Illegal message. :version", {}, [&](int32_t id) { return engine.Wrap(id, 0, good.ToPdu(id)); }},
        {"Illegal message. :Unknown SNMP Version. ", kInBadVersions,
         [&](int32_t id) { return CommunityMessage(2, good.ToPdu(id)); }},
        {"Illegal message. :Unknown community", kInBadCommunityNames,
         [&](int32_t id) { return CommunityMessage(1, good.ToPdu(id), "public2"); }},
        {"Illegal message. :PDUtype", kInSetRequests,
         [&](int32_t id) { return CommunityMessage(1, good.ToPdu(id, kPduSet)); }},
        {"Illegal message. :request-id", kInInvalidMsgs,
         [&](int32_t id) { return CommunityMessage(1, good.ToPdu(id + 1)); }},
        {"Illegal message. :shortVarBind",
         {},
         [&](int32_t id) { return CommunityMessage(1, Reply().ToPdu(id)); }},
        {"Illegal message. :longVarBind",
         {},
         [&](int32_t id) {
             return CommunityMessage(1, Reply{{good.varBinds[0], good.varBinds[0]}}.ToPdu(id));
         }},
        {"OID unmuch.",
         {},
         [&](int32_t id) {
             return CommunityMessage(1, Reply{{{"1.3.2", Asn1(1)}}}.ToPdu(id));
         }},
        {"Packet dumped. : ",
         {},
         [&](int32_t id) {
             const Binary whole = CommunityMessage(1, good.ToPdu(id));
             // The lengths inside stay as they were and now claim one octet more than arrives.
             return whole.Left(whole.GetSize() - 1);
         }},
    };
    // Without retries, one refused answer is enough to end the Get in a timeout.
    retry.SetRetry(0);
    for (const auto& [line, counter, make] : cases) {
        log.clear();
        onRequest = [this, &datagram = make](const Sent& request) { Deliver(datagram(request.requestId)); };
        CTarnMibObjCollection record = Ask({"1.3.1"});
        EXPECT_EQ(Get(record), kTimeout) << line;
        EXPECT_THAT(ValuesOf(record), ElementsAre("NULL")) << line;
        EXPECT_EQ(log.at(0), line);
        EXPECT_EQ(Count(counter), counter.group == 0 ? 0U : 1U) << line;
    }
}

TEST_F(SnmpResponse, ThatIsRefusedLeavesItsMarkOnTheWaitingVarBinds)
{
    const Texts names = AddColumn("1.3", 2);
    onRequest = [&](const Sent& request) {
        // The two names travel in separate requests, told apart here by their first name. The
        // first is served and keeps status 0 though the call as a whole times out, and the second
        // gets an answer without varbinds.
        request.names[0] == names[0] ? Serve(request) : Respond(request, {});
    };
    CTarnMibObjCollection record = Ask(names);
    EXPECT_EQ(Get(record, 2), kTimeout);
    EXPECT_THAT(StatusesOf(record), ElementsAre(0, kStatusIllegalMessage));
    EXPECT_EQ(record[1].GetErrorIndex(), 1);
}

// Whether a name follows the one asked is for the walk to judge, column by column: an answer that comes from
// the agent and fits the request is taken as it stands.
TEST_F(SnmpResponse, ToAGetNextIsTakenWithTheNamesTheAgentAnswered)
{
    // An exception is an element without contents, known by its tag and class alone.
    const auto exception = [](uint32_t type) { return Asn1(TagOfType(type), ClassOfType(type), false); };
    const std::tuple<std::string_view, Reply, int32_t> cases[] = {
        {"the name asked", {{{"1.3.6.9", Asn1(1)}, {"1.3.7.1", Asn1(2)}}}, 0},
        {"an earlier name", {{{"1.3.6.8.5", Asn1(1)}, {"1.3.7.1", Asn1(2)}}}, 0},
        {"the parent", {{{"1.3.6", Asn1(1)}, {"1.3.7.1", Asn1(2)}}}, 0},
        {"the first child", {{{"1.3.6.9.0", Asn1(1)}, {"1.3.7.1", Asn1(2)}}}, 0},
        {"noSuchObject at the name asked",
         {{{"1.3.6.9", exception(kTypeNoSuchObject)}, {"1.3.7.1", Asn1(2)}}},
         kStatusNoSuchObject},
        {"noSuchInstance after it",
         {{{"1.3.6.10", exception(kTypeNoSuchInstance)}, {"1.3.7.1", Asn1(2)}}},
         kStatusNoSuchInstance},
        {"the end of the view before the name",
         {{{"1.3.6.8", exception(kTypeEndOfMibView)}, {"1.3.7.1", Asn1(2)}}},
         kStatusEndOfMibView},
    };
    for (const auto& [label, reply, status] : cases) {
        onRequest = [&](const Sent& request) { Respond(request, reply); };
        CTarnMibObjCollection record = Ask({"1.3.6.9", "1.3.7"});
        ASSERT_EQ(manager.GetNext(session, kPeer, agent, *user, record, mode, 1, &retry), kOk) << label;
        EXPECT_THAT(NamesOf(record), ElementsAre(reply.varBinds[0].first, "1.3.7.1")) << label;
        EXPECT_THAT(StatusesOf(record), ElementsAre(status, 0)) << label;
    }
}

} // namespace
} // namespace zrcm::snmp
