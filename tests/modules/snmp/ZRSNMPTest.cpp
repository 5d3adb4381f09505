// The SNMP module above a scripted agent: what it asks, what it stores, and how it ends.

#include "foundation/thread/ZRLock.h"
#include "framework/controller/ZRModuleController.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "modules/snmp/ZRMDSNMP.h"
#include "snmp/support/Scripted.h"
#include "support/Framework.h"
#include "xml/ZRXmlDocument.h"

#include <gmock/gmock.h>

#include <future>
#include <map>

namespace zrcm {
namespace {

using namespace snmp;
using test::Reply;
using test::Sent;
using test::Texts;
using test::VarBinds;
using testing::Each;
using testing::ElementsAre;

// Drives the SNMP module above a fake transport: each datagram it writes is decoded, appended to
// `sent` and handed to `onRequest`, which queues what the module reads next. A test fills `mib`,
// loads packet lists, runs one with Call, and then compares the names asked, the properties stored
// and the way the call ended. Quirks change the answer of a proper agent, so that many kinds of
// refusal can be laid over the same MIB. AnswerNext searches `mib` from the front and needs it in
// the order of the arcs. The target and `sent` keep their contents from call to call until a test
// clears them.
const std::string kName = "1.3.6.1.2.1.1.5.0";
const std::string kTable = "1.3.6.1.4.1.32473.9";

// The two functions that Call can name, each above the fake transport: Request runs the PDUs of a
// list, and Operation runs its Operation element.
constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Instance name="Request" module="ZRMDSNMP" method="Request"><Instance name="Socket" module="Fake"/></Instance>
      <Instance name="Operation" module="ZRMDSNMP" method="Operation">
        <Instance name="Socket" module="Fake"/>
      </Instance>
    </ModuleMapping>)";

// A table object is stored under its parent path, the row and its own path, so row 3 of `one`
// becomes MIB.T.3.One. `type`, `setting` and `status` lack the table flag and serve the operation
// tests. `where` takes its OID from the property Where, and `below` appends .0 to whatever that
// property holds.
constexpr std::string_view kObjects = R"(
    <OID name="system" oid="1.3.6.1.2.1.1"/>
    <OID name="descr" parentName="system" oid="1" propertyPath="MIB.Descr"/>
    <OID name="sysName" parentName="system" oid="5.0" type="octetString" propertyPath="MIB.Name"/>
    <OID name="count" parentName="system" oid="7.0" type="integer" propertyPath="MIB.Count"/>
    <OID name="address" parentName="system" oid="8.0" type="ipAddress" propertyPath="MIB.Address"/>
    <OID name="table" oid="1.3.6.1.4.1.32473.9"/>
    <OID name="one" parentName="table" oid="1" table="true" parentPropertyPath="MIB.T" propertyPath="One"/>
    <OID name="five" parentName="table" oid="5" table="true" parentPropertyPath="MIB.T" propertyPath="Five"/>
    <OID name="ten" parentName="table" oid="10" table="true" parentPropertyPath="MIB.T" propertyPath="Ten"/>
    <OID name="type" parentName="table" oid="2" propertyPath="Free.Type"/>
    <OID name="setting" parentName="table" oid="3" propertyPath="Free.Setting"/>
    <OID name="status" parentName="table" oid="4" propertyPath="Free.Status"/>
    <OID name="where" oidPath="Where" propertyPath="MIB.Where"/>
    <OID name="below" parentName="where" oid="0" propertyPath="MIB.Below"/>)";

// Builds one PDU element in single quotes. Names and attributes go in unescaped, so none may hold
// a single quote. The default community vrelm is the one that the constant `community` replaces
// when a test sets it; another community goes out as written.
std::string Pdu(std::string_view type, const std::vector<std::string>& names,
                std::string_view community = "vrelm", std::string_view attributes = {})
{
    std::string pdu = "<PDU community='" + std::string(community) + "' type='" + std::string(type) + "' " +
                      std::string(attributes) + ">";
    for (const std::string& name : names)
        pdu += "<OID name='" + name + "'/>";
    return pdu + "</PDU>";
}

// A version 1 or 2c message is a sequence of version, community and PDU, and the second element is
// taken. A version 3 message has no community in that place, so this serves the older versions
// alone.
std::string CommunityOf(const Sent& request)
{
    return std::string(ZRAsText(BerElement::Parse(request.datagram).Split<2>()[1].contents));
}

// An error answer that repeats the names asked, as most agents write it.
Reply Echo(const Sent& request, int32_t errorStatus, int32_t errorIndex)
{
    Reply reply{{}, errorStatus, errorIndex};
    for (const std::string& name : request.names)
        reply.varBinds.emplace_back(name, Asn1::Null());
    return reply;
}

// What an agent that holds `mib` answers to a get-next, in the order of the arcs, as either version ends its
// MIB.
Reply AnswerNext(const VarBinds& mib, const Sent& request)
{
    Reply reply;
    for (const std::string& name : request.names) {
        // Takes the first object behind the name, which is the nearest one only while `mib` is
        // sorted. Arcs are compared as numbers: as text, column 10 would come before column 5, and
        // a walk would meet the columns in the wrong order.
        const auto next = std::ranges::find_if(mib, [&](const auto& object) {
            return CTarnOid(object.first).GetArcs() > CTarnOid(name).GetArcs();
        });
        // Three outcomes for each name: the next object, endOfMibView in its place, or for version
        // 1 an error for the whole message. The error index counts from 1, so a failing third name
        // gives 3, and the test of errorStatus keeps the index of the first name that failed.
        if (next != mib.end())
            reply.varBinds.push_back(*next);
        else if (request.version != kVersion1)
            reply.varBinds.emplace_back(
                name, Asn1(TagOfType(kTypeEndOfMibView), ClassOfType(kTypeEndOfMibView), false));
        else if (!reply.errorStatus)
            reply = {{}, kStatusNoSuchName, static_cast<int32_t>(&name - request.names.data()) + 1};
    }
    // On an error the varbinds gathered so far are dropped, and the names asked go back instead.
    return reply.errorStatus ? Echo(request, reply.errorStatus, reply.errorIndex) : reply;
}

// The fixture of the scripted agent. A test that needs other objects than kObjects loads its own
// document through `framework` and still uses the same hooks, `mib` and Call.
class SnmpModule : public testing::Test
{
protected:
    SnmpModule()
    {
        framework.Add<CZRMDSNMP>("ZRMDSNMP");
        // The request is appended to `sent` before `onRequest` runs, so a handler that looks at
        // sent.size() counts the request it is answering: the first one sees 1. The call goes
        // through the member, so a test can replace the handler between two calls.
        framework.fake.onWrite = [this](ZRBytesView datagram) {
            onRequest(sent.emplace_back(test::ReadRequest("Socket", datagram)));
        };
        // The default is version 2c, where an object that is lacking is told in its own varbind.
        // Tests that need noSuchName for a whole message set "0", which is version 1.
        SetConst("snmpVersion", "1");
    }

    // Defines the list "List" with these PDUs or operations, and "Other" with those.
    void Define(const std::string& list, const std::string& other = {})
    {
        // The lists stand in front of the shared objects, which they name. Without a second
        // argument "Other" is an empty list.
        framework.Load({"<SNMP><PacketList name='List'>" + list + "</PacketList><PacketList name='Other'>" +
                            other + "</PacketList>" + std::string(kObjects) + "</SNMP>",
                        kMapping});
    }

    void SetConst(std::string_view name, std::string_view value)
    {
        framework.Controller().SetConst(name, value);
    }

    // Empty on success, else the exception's class, with protocol and code for an error result.
    std::string Call(std::string_view function = "Request", std::string_view list = "List")
    {
        const ZRFailure failure = ZRTry("test", [&] { framework.Run(function, list); });
        // An error result is shown by its protocol and code, which tells two sources apart: "SNMP
        // 5" is a status from the agent's answer, while "SNMP(@snmpapi) 1000" comes from the
        // library below. Other failures are shown by their class alone.
        if (const auto* pResult = ZRAs<EZRErrorResultException>(failure))
            return std::string(pResult->GetProtocolName().View()) + ' ' +
                   std::to_string(pResult->GetResultCode());
        return failure ? std::string(failure->GetClassName()) : std::string();
    }

    void Answer(const Sent& request, const Reply& reply)
    {
        // Queues the reply instead of returning it: the module picks it up with its next read. The
        // request goes along because the answer has to match its id and version.
        framework.fake.QueueReply(test::Serve(reply, request, engine));
    }

    // The table's columns 1 and 10 with `rows` rows each, and something behind them.
    void AddTable(int32_t rows)
    {
        // The value tells its cell, as column times 100 plus row: row 3 is 103 in column 1 and
        // 1003 in column 10. The cells are appended behind what `mib` already holds, so a test
        // that adds objects afterwards has to restore the order itself.
        for (const int32_t column : {1, 10}) {
            for (int32_t row = 1; row <= rows; ++row)
                mib.emplace_back(kTable + '.' + std::to_string(column) + '.' + std::to_string(row),
                                 Asn1(column * 100 + row));
        }
        // Gives a walk of column 10 a name to run into, so that it ends by leaving its subtree and
        // not at the end of the MIB.
        mib.emplace_back(kTable + ".11.1", Asn1(0));
    }

    std::string Text(std::string_view path) { return framework.Text(path); }

    // The names of each request sent, in order.
    std::vector<Texts> NamesAsked() const
    {
        // The full list is compared in most walks, so a request too many, one too few or a changed
        // order fails the test even where the stored values are right.
        std::vector<Texts> names;
        for (const Sent& request : sent)
            names.push_back(request.names);
        return names;
    }

    test::Framework framework;
    VarBinds mib{{kName, test::Text("Lobby")}};
    test::Engine engine;
    std::vector<Sent> sent;
    // The default agent answers properly from `mib`, which is read at the time of the request, so
    // a test may change it between calls without a new handler.
    std::function<void(const Sent&)> onRequest = [this](const Sent& request) {
        Answer(request, test::Answer(mib, request));
    };
};

TEST_F(SnmpModule, WalksATableColumnByColumnUntilOneLeavesItsSubtree)
{
    AddTable(12);
    Define(Pdu("GetNextRequest", {"one", "ten"}), Pdu("GetRequest", {"one"}));
    EXPECT_EQ(Call(), "");
    // The first request names the columns and each further one the row read last, so 12 rows take
    // 13 requests. The last asks behind row 12, gets 10.1 for column 1 and 11.1 for column 10, and
    // both columns end at once.
    ASSERT_EQ(sent.size(), 13U);
    EXPECT_THAT(sent.back().names, ElementsAre(kTable + ".1.12", kTable + ".10.12"));
    for (int32_t row = 1; row <= 12; ++row) {
        const std::string path = "MIB.T." + std::to_string(row);
        EXPECT_EQ(Text(path + ".One"), std::to_string(100 + row));
        EXPECT_EQ(Text(path + ".Ten"), std::to_string(1000 + row));
    }
    // Column 10 is not a row of column 1, though its name begins alike.
    EXPECT_EQ(Text("MIB.T.0.1.One"), "<missing>");

    // A table has no value of its own.
    mib = {{kTable + ".1", Asn1(1)}};
    // This get names the column itself, and the agent does give a value under that name. With no
    // row behind it there is no place in the table to store it, and the call ends with an error.
    EXPECT_EQ(Call("Request", "Other"), "SNMP 1501");
}

// Column 1 has three rows, column 5 none and column 10 one; the agent may hold more behind them, or end
// there.
TEST_F(SnmpModule, WalksEachColumnUntilItEnds)
{
    // Row 0 stands for the column itself, the name with which a walk begins: row(1, 0) ends in .1
    // and row(1, 2) in .1.2.
    const auto row = [](int32_t column, int32_t number) {
        return kTable + '.' + std::to_string(column) + (number ? '.' + std::to_string(number) : "");
    };
    Define(Pdu("GetNextRequest", {"one", "five", "ten"}));
    // What is traced here: the first answer for column 5 is 10.1, so that column leaves after one
    // pass. Behind 10.1 comes 11.1, or nothing, so column 10 leaves after the second. Column 1
    // goes on alone to row 3, whose successor 10.1 ends it.
    const struct
    {
        const char* pVersion;
        bool endsThere;
        std::vector<Texts> requests;
    } cases[] = {
        {"1", false, {{row(1, 0), row(5, 0), row(10, 0)}, {row(1, 1), row(10, 1)}, {row(1, 2)}, {row(1, 3)}}},
        // endOfMibView for column 10.
        {"1", true, {{row(1, 0), row(5, 0), row(10, 0)}, {row(1, 1), row(10, 1)}, {row(1, 2)}, {row(1, 3)}}},
        // noSuchName for column 10, and the same pass again without it.
        {"0",
         true,
         {{row(1, 0), row(5, 0), row(10, 0)},
          {row(1, 1), row(10, 1)},
          {row(1, 1)},
          {row(1, 2)},
          {row(1, 3)}}},
    };
    for (const auto& [pVersion, endsThere, requests] : cases) {
        SCOPED_TRACE(testing::Message() << pVersion << ' ' << endsThere);
        SetConst("snmpVersion", pVersion);
        // The cases share one target, so rows left from the case before would satisfy the checks
        // below even if this one read nothing.
        framework.Target().GetProperties().RemoveAllChildren();
        sent.clear();
        // Written in the order of the arcs, as AnswerNext needs it, with 10.1 behind 1.3.
        mib = {
            {row(1, 1), Asn1(101)}, {row(1, 2), Asn1(102)}, {row(1, 3), Asn1(103)}, {row(10, 1), Asn1(1001)}};
        if (!endsThere)
            mib.emplace_back(row(11, 1), Asn1(0));
        onRequest = [this](const Sent& request) { Answer(request, AnswerNext(mib, request)); };
        EXPECT_EQ(Call(), "");
        EXPECT_EQ(NamesAsked(), requests);
        // The last answer has only ended column 1 and brought nothing to store, and still the
        // transport is told Accepted.
        EXPECT_EQ(framework.fake.Statuses().back(), ZRCM_PACKET_STATUS::Accepted);
        EXPECT_EQ(Text("MIB.T.3.One"), "103");
        EXPECT_EQ(Text("MIB.T.1.Ten"), "1001");
        EXPECT_EQ(Text("MIB.T.2.Ten"), "<missing>");
        // Column 5 has no row, and the value that came as the answer to it belongs to 10.1. It
        // must not turn up as row 1 of Five.
        EXPECT_EQ(Text("MIB.T.1.Five"), "<missing>");
    }
}

TEST_F(SnmpModule, ReadsTheFirstRowOfEachColumnWithOneJobMibRequest)
{
    AddTable(3);
    Define(Pdu("JOBMIB", {"one", "five", "ten"}), Pdu("JOBMIB", {"five"}));
    EXPECT_EQ(Call(), "");
    // One request for three columns: a JOBMIB request steps to the first row of each and does not
    // walk on, which is why row 2 stays missing although the agent has it.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(Text("MIB.T.1.One"), "101");
    EXPECT_EQ(Text("MIB.T.1.Ten"), "1001");
    EXPECT_EQ(Text("MIB.T.2.One"), "<missing>");
    EXPECT_EQ(Call("Request", "Other"), "");
    // The second list asks for column 5 alone and gets 10.1, which lies outside it. The answer is
    // reported as Unrelated, since nothing of it was stored, yet the call succeeds.
    EXPECT_THAT(framework.fake.Statuses(),
                ElementsAre(ZRCM_PACKET_STATUS::Accepted, ZRCM_PACKET_STATUS::Unrelated));
}

// What agents in the field make of a request of several objects, each as a change to the answer that a
// proper version 1 agent gives.
using Quirk = std::function<Reply(const Sent& request, Reply proper)>;

// Leaves the answer as it is, for rows in which the MIB itself makes the difference.
const Quirk kProper = [](const Sent&, Reply proper) { return proper; };

// Refuses each request that holds more objects than `most`.
Quirk Above(size_t most, int32_t errorStatus, int32_t errorIndex)
{
    // A negative errorIndex stands for one place past the list: a request of three names gets the
    // index 4. With `most` 0 each request that names an object is refused.
    return [=](const Sent& request, Reply proper) {
        const auto beyond = static_cast<int32_t>(request.names.size()) + 1;
        return request.names.size() > most ? Echo(request, errorStatus, errorIndex < 0 ? beyond : errorIndex)
                                           : proper;
    };
}

// Refuses each request that holds the object, naming it in the error index if `named`.
Quirk Holding(const std::string& name, int32_t errorStatus, bool named)
{
    // The name has to match exactly. A quirk that holds a column therefore refuses the request
    // that names the column itself, and not the later ones of a walk, which name its rows. Unless
    // `named`, the index is 0, which points to no object.
    return [=](const Sent& request, Reply proper) {
        const auto found = std::ranges::find(request.names, name);
        if (found == request.names.end())
            return proper;
        return Echo(request, errorStatus,
                    named ? static_cast<int32_t>(found - request.names.begin()) + 1 : 0);
    };
}

Quirk WithoutVarBinds(Quirk quirk)
{
    // Empties refusals alone; an answer without an error passes with its varbinds. The inner quirk
    // runs first, so the two can be combined freely.
    return [=](const Sent& request, Reply proper) {
        Reply reply = quirk(request, std::move(proper));
        if (reply.errorStatus)
            reply.varBinds.clear();
        return reply;
    };
}

// Answers a request of several objects with one varbind fewer, or one more, and no error.
Quirk MiscountedBy(int32_t difference)
{
    // The sign of `difference` decides, not its size. A request for one object is answered
    // properly, so the objects can still be read once the list has been split down to single
    // names.
    return [=](const Sent& request, Reply proper) {
        if (request.names.size() > 1 && difference < 0)
            proper.varBinds.pop_back();
        else if (request.names.size() > 1)
            proper.varBinds.push_back(proper.varBinds.back());
        return proper;
    };
}

// A version 1 agent whose MIB ends before column 10 refuses a request for it with noSuchName; these move the
// index that it gives.
Quirk PastTheEndAt(int32_t errorIndex)
{
    // Changes noSuchName refusals and passes other answers. A negative argument gives the place
    // after the last name, so two names yield 3, and 0 names no object.
    return [=](const Sent& request, Reply proper) {
        if (proper.errorStatus == kStatusNoSuchName)
            proper.errorIndex = errorIndex < 0 ? static_cast<int32_t>(request.names.size()) + 1 : errorIndex;
        return proper;
    };
}

// The first row of columns 1, 5 and 10 in one JOBMIB request, from an agent that refuses it in one of the
// ways of agents in the field. Whatever the refusal, every object that the agent gives when asked alone is
// read, an object that it refuses alone reads as missing, and nothing waits for a time-out: the fake
// transport has no answer queued but the agent's own, so a wait would end the call with an error.
TEST_F(SnmpModule, ReadsEachObjectOfAListThatTheAgentRefusesOrMishandlesWhole)
{
    SetConst("snmpVersion", "0");
    const auto at = [](int32_t column) { return kTable + '.' + std::to_string(column); };
    const Texts all = {at(1), at(5), at(10)};
    const Texts firstTwo = {at(1), at(5)};
    const Texts oneAndTen = {at(1), at(10)};
    // Three names are split into two and one, and the parts are asked in the order in which they
    // arose. That is why column 10 is asked alone before the refused pair is split into columns 1
    // and 5.
    const std::vector<Texts> halved = {all, firstTwo, {at(10)}};
    const std::vector<Texts> halvedTwice = {all, firstTwo, {at(10)}, {at(1)}, {at(5)}};
    // The rows show two ways around a refusal. An index within the list names one object, and the
    // rest is asked again without it: genErr at index 2 gives all three, then columns 1 and 10. An
    // index of 0 or past the list, tooBig, or a wrong number of varbinds names none, and the list
    // is halved.
    const struct
    {
        const char* pRow;
        Quirk quirk;
        bool mibEndsBeforeTen;
        std::vector<Texts> requests;
        const char* pFive;
        const char* pTen;
    } cases[] = {
        {"noSuchName with index 0 past the MIB", PastTheEndAt(0), true, halved, "501", "<missing>"},
        {"noSuchName with an index beyond, past the MIB", PastTheEndAt(-1), true, halved, "501", "<missing>"},
        {"noSuchName at its index without varbinds",
         WithoutVarBinds(kProper),
         true,
         {all, firstTwo},
         "501",
         "<missing>"},
        {"genErr at the index of an object",
         Holding(at(5), kStatusGenErr, true),
         false,
         {all, oneAndTen},
         "<missing>",
         "1001"},
        {"genErr at the index, without varbinds",
         WithoutVarBinds(Holding(at(5), kStatusGenErr, true)),
         false,
         {all, oneAndTen},
         "<missing>",
         "1001"},
        {"genErr with index 0 above one object", Above(1, kStatusGenErr, 0), false, halvedTwice, "501",
         "1001"},
        {"genErr with index 0 above one object, without varbinds",
         WithoutVarBinds(Above(1, kStatusGenErr, 0)), false, halvedTwice, "501", "1001"},
        {"noSuchName with index 0 above one object", Above(1, kStatusNoSuchName, 0), false, halvedTwice,
         "501", "1001"},
        {"genErr with an index beyond above two objects", Above(2, kStatusGenErr, -1), false, halved, "501",
         "1001"},
        {"tooBig for each request that holds an object", Holding(at(5), kStatusTooBig, false), false,
         halvedTwice, "<missing>", "1001"},
        {"genErr with index 0 for each request that holds an object", Holding(at(5), kStatusGenErr, false),
         false, halvedTwice, "<missing>", "1001"},
        {"one varbind fewer", MiscountedBy(-1), false, halvedTwice, "501", "1001"},
        {"one varbind more", MiscountedBy(1), false, halvedTwice, "501", "1001"},
        {"tooBig above one object", Above(1, kStatusTooBig, 0), false, halvedTwice, "501", "1001"},
    };
    Define(Pdu("JOBMIB", {"one", "five", "ten"}));
    for (const auto& [pRow, quirk, mibEndsBeforeTen, requests, pFive, pTen] : cases) {
        SCOPED_TRACE(pRow);
        framework.Target().GetProperties().RemoveAllChildren();
        sent.clear();
        // Without column 10 the MIB ends at 5.1, so the agent itself refuses the request with
        // noSuchName. With it, 11.1 stands behind, and a refusal can come from the quirk alone.
        mib = {{at(1) + ".1", Asn1(101)}, {at(5) + ".1", Asn1(501)}};
        if (!mibEndsBeforeTen)
            mib.insert(mib.end(), {{at(10) + ".1", Asn1(1001)}, {at(11) + ".1", Asn1(0)}});
        // The quirk sees the proper answer first and decides what becomes of it. The lambda refers
        // to the loop's `quirk`, so it has to be set anew in each round.
        onRequest = [&](const Sent& request) { Answer(request, quirk(request, AnswerNext(mib, request))); };
        EXPECT_EQ(Call(), "");
        EXPECT_EQ(NamesAsked(), requests);
        // Where column 5 is refused even alone, the last request of the row ends in an error. The
        // last status is Accepted all the same.
        EXPECT_EQ(framework.fake.Statuses().back(), ZRCM_PACKET_STATUS::Accepted);
        EXPECT_EQ(Text("MIB.T.1.One"), "101");
        EXPECT_EQ(Text("MIB.T.1.Five"), pFive);
        EXPECT_EQ(Text("MIB.T.1.Ten"), pTen);
    }
}

// A get is refused and read alike; so is each pass of a walk, whose later passes send no more objects in one
// request than the agent answered after it found a request too big.
TEST_F(SnmpModule, ReadsAGetAndEachPassOfAWalkAroundTheAgentsRefusals)
{
    const auto cell = [](int32_t column, int32_t row) {
        return kTable + '.' + std::to_string(column) + (row ? '.' + std::to_string(row) : "");
    };
    AddTable(2);
    const std::string count = "1.3.6.1.2.1.1.7.0";
    const std::string address = "1.3.6.1.2.1.1.8.0";
    mib.insert(mib.end(),
               {{cell(5, 1), Asn1(501)}, {cell(5, 2), Asn1(502)}, {count, Asn1(7)}, {address, Asn1(8)}});
    // Columns 5 and the two scalars were appended behind column 10. Sorting by arcs puts 5 before
    // 10, which sorting by text would not.
    std::ranges::sort(mib, {}, [](const auto& object) { return CTarnOid(object.first).GetArcs(); });

    Define(Pdu("GetNextRequest", {"one", "five", "ten"}), Pdu("GetRequest", {"sysName", "count", "address"}));
    // Two objects are the most that this agent takes, so the first request of three is refused
    // with tooBig and split into two and one.
    onRequest = [&](const Sent& request) {
        Answer(request, Above(2, kStatusTooBig, 0)(request, test::Answer(mib, request)));
    };
    EXPECT_EQ(Call(), "");
    // One refused request and three passes of two messages make seven. Passes two and three begin
    // with two names at once and do not try three again. The third pass asks behind row 2 and gets
    // 5.1, 10.1 and 11.1, which ends the three columns.
    EXPECT_EQ(NamesAsked(), (std::vector<Texts>{{cell(1, 0), cell(5, 0), cell(10, 0)},
                                                {cell(1, 0), cell(5, 0)},
                                                {cell(10, 0)},
                                                {cell(1, 1), cell(5, 1)},
                                                {cell(10, 1)},
                                                {cell(1, 2), cell(5, 2)},
                                                {cell(10, 2)}}));
    for (const int32_t row : {1, 2}) {
        EXPECT_EQ(Text("MIB.T." + std::to_string(row) + ".Five"), std::to_string(500 + row));
        EXPECT_EQ(Text("MIB.T." + std::to_string(row) + ".Ten"), std::to_string(1000 + row));
    }

    // The limit holds for the call in which it was found, and for no other.
    sent.clear();
    // The second list sends its three names in one message, which shows that the limit of two from
    // the call before is gone. genErr then names `count` at index 2, and the other two are asked
    // again without it.
    onRequest = [&](const Sent& request) {
        Answer(request, Holding(count, kStatusGenErr, true)(request, test::Answer(mib, request)));
    };
    EXPECT_EQ(Call("Request", "Other"), "");
    EXPECT_EQ(NamesAsked(), (std::vector<Texts>{{kName, count, address}, {kName, address}}));
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
    EXPECT_EQ(Text("MIB.Count"), "<missing>");
}

// A JOBMIB request that stored nothing is no premise, or a printer without a value would pass for one with
// it. The list is shaped as the one that reads the legacy status reply: the device IDs, the reply alone, and
// the device index, which is asked only when the reply was read.
TEST_F(SnmpModule, TakesOnlyAListThatStoredSomethingForAPremise)
{
    SetConst("snmpVersion", "0");
    // The second PDU carries a name, and the third gives that name as its premise, so the third is
    // sent according to how the second ended.
    Define(Pdu("JOBMIB", {"one"}) + Pdu("JOBMIB", {"five"}, "vrelm", "name='legacyStatus'") +
           Pdu("JOBMIB", {"ten"}, "vrelm", "premise='legacyStatus'"));
    // The last member is the number of requests: 3 when the premise held, else 2. A value that
    // cannot be read, an answer from another column and a refusal are three ways of storing
    // nothing, and they count alike.
    const std::tuple<std::string_view, std::optional<Asn1>, size_t> cases[] = {
        {"read", Asn1(501), 3},
        {"unreadable", Asn1(test::FromHex("0200")), 2},
        {"absent", std::nullopt, 2},
        {"refused", Asn1(501), 2},
    };
    for (const auto& [label, value, requests] : cases) {
        SCOPED_TRACE(label);
        sent.clear();
        // The target is not cleared between the cases, so the later ones also show that the value
        // stored by the first does not stand in for a fresh reading.
        mib = {{kTable + ".1.1", Asn1(101)}};
        if (value)
            mib.emplace_back(kTable + ".5.1", *value);
        mib.insert(mib.end(), {{kTable + ".10.1", Asn1(1001)}, {kTable + ".11.1", Asn1(0)}});
        const Quirk quirk = label == "refused" ? Holding(kTable + ".5", kStatusGenErr, true) : kProper;
        onRequest = [&](const Sent& request) { Answer(request, quirk(request, AnswerNext(mib, request))); };
        // The refusal of the second PDU does not fail the call, since the first PDU has stored a
        // value.
        EXPECT_EQ(Call(), "");
        EXPECT_EQ(sent.size(), requests);
        EXPECT_EQ(Text("MIB.T.1.One"), "101");
    }
}

// Four lists shaped as the services that read the printer's status, its names, its supplies and one object
// alone, on one target that has read them all. Then the agent changes as agents in the field do, and each
// field shows what this call read of it, or nothing (-1 in a response): never what an earlier call read. A
// list that the agent refused whole, reading nothing, fails and leaves the target as it was.
TEST_F(SnmpModule, ShowsWhatEachCallReadAndFailsACallThatTheAgentRefusedWhole)
{
    const std::string status = "1.3.6.1.2.1.25.3.2.1.5";
    const std::string printerStatus = "1.3.6.1.2.1.25.3.5.1.1";
    const std::string location = "1.3.6.1.2.1.1.6";
    const std::string printerName = "1.3.6.1.2.1.43.5.1.1.16";
    const std::string desc = "1.3.6.1.2.1.43.11.1.1.6.1";
    const std::string level = "1.3.6.1.2.1.43.11.1.1.9.1";
    const std::string uptime = "1.3.6.1.2.1.1.3.0";
    // The four lists cover the kinds of request: Status and Info take a first row with JOBMIB,
    // Supplies walks two columns, and Alone gets one scalar. Each reads objects that no other list
    // names, so a failure of one can be told from the fields.
    framework.Load({"<SNMP><PacketList name='Status'>" + Pdu("JOBMIB", {"status", "printerStatus"}) +
                        "</PacketList><PacketList name='Info'>" + Pdu("JOBMIB", {"location", "printerName"}) +
                        "</PacketList><PacketList name='Supplies'>" +
                        Pdu("GetNextRequest", {"desc", "level"}) + "</PacketList><PacketList name='Alone'>" +
                        Pdu("GetRequest", {"uptime"}) + "</PacketList>" + "<OID name='status' oid='" +
                        status + "' propertyPath='MIB.Status'/><OID name='printerStatus' oid='" +
                        printerStatus + "' propertyPath='MIB.PrinterStatus'/><OID name='location' oid='" +
                        location + "' propertyPath='MIB.Location'/><OID name='printerName' oid='" +
                        printerName + "' propertyPath='MIB.Name'/><OID name='desc' oid='" + desc +
                        "' table='true' parentPropertyPath='MIB.Supplies' propertyPath='Desc'/>"
                        "<OID name='level' oid='" +
                        level + "' table='true' parentPropertyPath='MIB.Supplies' propertyPath='Level'/>" +
                        "<OID name='uptime' oid='" + uptime + "' propertyPath='MIB.Uptime'/></SNMP>",
                    kMapping});
    SetConst("snmpVersion", "0");
    // The complete agent, in the order of the arcs. Each row of the table starts from a copy of
    // it.
    const VarBinds whole = {
        {uptime, Asn1(1234)},
        {location + ".0", test::Text("Lobby")},
        {status + ".1", Asn1(2)},
        {printerStatus + ".1", Asn1(3)},
        {printerName + ".1", test::Text("Hall")},
        {desc + ".1", test::Text("Black")},
        {desc + ".2", test::Text("Waste")},
        {level + ".1", Asn1(80)},
        {level + ".2", Asn1(40)},
    };
    const std::string_view lists[] = {"Status", "Info", "Supplies", "Alone"};
    // Each field, and the list that reads it.
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"MIB.Status", "Status"},
        {"MIB.PrinterStatus", "Status"},
        {"MIB.Location", "Info"},
        {"MIB.Name", "Info"},
        {"MIB.Supplies.1.Desc", "Supplies"},
        {"MIB.Supplies.1.Level", "Supplies"},
        {"MIB.Supplies.2.Desc", "Supplies"},
        {"MIB.Supplies.2.Level", "Supplies"},
        {"MIB.Uptime", "Alone"},
    };
    // As a response shows it.
    const auto field = [&](std::string_view path) {
        // The lock is held while the property is read, since the pointer leads into the target.
        const CZRTargetLock lock(framework.Target());
        const CZRProperty* pField = lock.GetProperty(path);
        // A property that is absent and one that is present but empty look the same here. Where
        // the difference counts, the test asks Text, which shows "<missing>" for the absent one.
        return !pField || pField->GetType() == ZRVariantType::Empty ? std::string("-1")
                                                                    : std::string(pField->ToString());
    };
    const auto isMarked = [&](std::string_view path) {
        const CZRTargetLock lock(framework.Target());
        const CZRProperty* pField = lock.GetProperty(path);
        return pField && pField->IsModified();
    };
    const auto callAll = [&] {
        std::map<std::string_view, std::string> results;
        for (const std::string_view list : lists) {
            // The dump is taken before each list, because the lists share the target: a failed one
            // must leave it exactly as its predecessor did.
            const CZRString before = framework.Target().Dump();
            results[list] = Call("Request", list);
            if (!results[list].empty()) {
                EXPECT_EQ(framework.Target().Dump(), before) << list << " failed, and changed the target";
            }
        }
        return results;
    };
    // Replaces the value of an object, or removes the object when no value is given. The name has
    // to be in `mib`, since the iterator found is used without a check.
    const auto change = [&](std::string_view name, std::optional<Asn1> value) {
        const auto object = std::ranges::find(mib, name, &VarBinds::value_type::first);
        if (value)
            object->second = *value;
        else
            mib.erase(object);
    };
    // The second quirk works on the result of the first, and where it does not apply, the first
    // one's refusal stands. With both status objects held, the pair is refused at index 2, and
    // hrDeviceStatus, then asked alone, is refused at index 1. Nothing is left to read, and the
    // list ends with "SNMP 5".
    const auto both = [](Quirk first, Quirk second) {
        return [=](const Sent& request, Reply proper) { return second(request, first(request, proper)); };
    };

    // What the agent does now, how each list ends that is not "", and the fields that then differ from the
    // whole read.
    const struct
    {
        // A list that has no entry in `results` is expected to succeed, and a field without one in
        // `fieldsNow` to keep what the whole read gave. An empty pair of maps thus means that
        // nothing changes at all.
        const char* pRow;
        std::function<void()> changeAgent;
        Quirk quirk;
        std::map<std::string_view, std::string> results;
        std::map<std::string_view, std::string> fieldsNow;
    } cases[] = {
        {"genErr naming hrDeviceStatus and hrPrinterStatus",
         [] {},
         both(Holding(status, kStatusGenErr, true), Holding(printerStatus, kStatusGenErr, true)),
         {{"Status", "SNMP 5"}},
         {}},
        {"genErr naming sysLocation",
         [] {},
         Holding(location, kStatusGenErr, true),
         {},
         {{"MIB.Location", "-1"}}},
        {"tooBig for each request that holds sysLocation",
         [] {},
         Holding(location, kStatusTooBig, false),
         {},
         {{"MIB.Location", "-1"}}},
        {"sysLocation and prtGeneralPrinterName gone",
         [&] {
             // Both objects of the list Info go, and it still succeeds: an agent that lacks an
             // object has answered for it, unlike one that refuses. The fields are emptied.
             change(location + ".0", std::nullopt);
             change(printerName + ".1", std::nullopt);
         },
         kProper,
         {},
         {{"MIB.Location", "-1"}, {"MIB.Name", "-1"}}},
        {"hrPrinterStatus gone",
         [&] { change(printerStatus + ".1", std::nullopt); },
         kProper,
         {},
         {{"MIB.PrinterStatus", "-1"}}},
        {"hrPrinterStatus a nine-octet INTEGER",
         [&] { change(printerStatus + ".1", Asn1(test::FromHex("0209010000000000000000"))); },
         kProper,
         {},
         {{"MIB.PrinterStatus", "-1"}}},
        {"every request refused by genErr with index 0",
         [] {},
         Above(0, kStatusGenErr, 0),
         {{"Status", "SNMP 5"}, {"Info", "SNMP 5"}, {"Supplies", "SNMP 5"}, {"Alone", "SNMP 5"}},
         {}},
        {"every request refused by tooBig with an empty list",
         [] {},
         WithoutVarBinds(Above(0, kStatusTooBig, 0)),
         {{"Status", "SNMP 1"}, {"Info", "SNMP 1"}, {"Supplies", "SNMP 1"}, {"Alone", "SNMP 1"}},
         {}},
        {"every request refused by noSuchName with index 0",
         [] {},
         Above(0, kStatusNoSuchName, 0),
         {{"Status", "SNMP 2"}, {"Info", "SNMP 2"}, {"Supplies", "SNMP 2"}, {"Alone", "SNMP 2"}},
         {}},
        // Each object is then asked alone, and the index 2 lies within the lists of two.
        {"every request refused by noSuchName with an index past its message",
         [] {},
         Above(0, kStatusNoSuchName, -1),
         {{"Status", "SNMP 2"}, {"Info", "SNMP 2"}, {"Supplies", "SNMP 2"}, {"Alone", "SNMP 2"}},
         {}},
        // The agent lacks each object that it is asked for alone, and names it with the index 1.
        {"the supplies and sysUpTime gone, and each object asked alone",
         [&] {
             // Alone sends one name, which the limit of one object lets through, and gets
             // noSuchName with the index 1. That counts as an object that the agent lacks, so the
             // call succeeds and the field is emptied, whereas the rows above with index 0 or 2
             // end in an error.
             for (const std::string& object : {desc + ".1", desc + ".2", level + ".1", level + ".2", uptime})
                 change(object, std::nullopt);
         },
         Above(1, kStatusTooBig, 0),
         {},
         {{"MIB.Supplies.1.Desc", "-1"},
          {"MIB.Supplies.1.Level", "-1"},
          {"MIB.Supplies.2.Desc", "-1"},
          {"MIB.Supplies.2.Level", "-1"},
          {"MIB.Uptime", "-1"}}},
        {"values changed and the second supplies row gone",
         [&] {
             // Changes, removals and values that stay are mixed on purpose: the level of supply 1
             // goes from 80 to 55 while its description stays, so one row must show a mark on one
             // field and none on the other.
             change(status + ".1", Asn1(5));
             change(location + ".0", test::Text("Hall"));
             change(level + ".1", Asn1(55));
             change(desc + ".2", std::nullopt);
             change(level + ".2", std::nullopt);
         },
         kProper,
         {},
         {{"MIB.Status", "5"},
          {"MIB.Location", "Hall"},
          {"MIB.Supplies.1.Level", "55"},
          {"MIB.Supplies.2.Desc", "-1"},
          {"MIB.Supplies.2.Level", "-1"}}},
    };
    for (const auto& [pRow, changeAgent, quirk, results, fieldsNow] : cases) {
        SCOPED_TRACE(pRow);
        // Each row begins on an empty target and with the complete MIB, so that `before` is the
        // same whole read however the row before ended.
        framework.Target().GetProperties().RemoveAllChildren();
        mib = whole;
        onRequest = [&](const Sent& request) { Answer(request, test::Answer(mib, request)); };
        EXPECT_THAT(callAll(),
                    Each(testing::Field(&std::pair<const std::string_view, std::string>::second, "")));
        std::map<std::string_view, std::string> before;
        for (const auto& [path, list] : fields)
            before[path] = field(path);
        // Proves that the first round did read the last cell. Without it, a field that reads "-1"
        // before and after would pass as unchanged.
        EXPECT_EQ(before["MIB.Supplies.2.Level"], "40");
        // The first read marked what it stored. The marks are cleared so that those found below
        // stem from the second round.
        framework.Target().ResetModify();

        changeAgent();
        onRequest = [&](const Sent& request) { Answer(request, quirk(request, test::Answer(mib, request))); };
        const std::map<std::string_view, std::string> ended = callAll();
        for (const std::string_view list : lists)
            EXPECT_EQ(ended.at(list), results.contains(list) ? results.at(list) : "") << list;
        std::map<std::string_view, std::string> now;
        for (const auto& [path, list] : fields) {
            now[path] = field(path);
            // A failed list has no entry in `fieldsNow` and so must show its old values. A list
            // that succeeded shows "-1" for what it did not get, even though the first round had
            // read it.
            EXPECT_EQ(now[path], fieldsNow.contains(path) ? fieldsNow.at(path) : before[path]) << path;
            // A value that stays, or a field that was empty, leaves the mark alone.
            EXPECT_EQ(isMarked(path), now[path] != before[path] && Text(path) != "<missing>") << path;
        }
        // When both cells of supply 2 are gone, the row itself goes too and does not stay behind
        // as an empty element.
        EXPECT_EQ(Text("MIB.Supplies.2"), fieldsNow.contains("MIB.Supplies.2.Level") ? "<missing>" : "");

        // The same agent is read a third time. What was emptied stays empty and what was read is
        // equal, so nothing may be marked as changed.
        framework.Target().ResetModify();
        EXPECT_EQ(callAll(), ended);
        for (const auto& [path, list] : fields)
            EXPECT_FALSE(isMarked(path)) << path << " marked by a call that read it as before";

        // On an empty target there is no old value to fall back on: a list that succeeds must give
        // the same fields as before, and one that fails leaves "-1".
        framework.Target().GetProperties().RemoveAllChildren();
        EXPECT_EQ(callAll(), ended) << "on a fresh target";
        for (const auto& [path, list] : fields)
            EXPECT_EQ(field(path), ended.at(list).empty() ? now[path] : "-1") << path << " on a fresh target";
    }
}

// When ZRPC has run first in the same exchange, what it read stands where SNMP reads nothing, and SNMP's
// value where both read one. The exchange's record learns what the list answered for, which the response then
// leaves alone.
TEST_F(SnmpModule, KeepsWhatAnotherProtocolReadInTheSameExchangeWhereItReadsNothing)
{
    // Under version 1 the lacking `count` comes back as noSuchName for the whole get, so `sysName`
    // has to be asked again without it.
    SetConst("snmpVersion", "0");
    Define(Pdu("GetRequest", {"sysName", "count"}) + Pdu("GetNextRequest", {"one"}));
    // Runs `use` on the exchange record while the target is locked, and passes on its result. The
    // lock ends with the lambda, so it is not held during Call.
    const auto exchange = [&](auto use) {
        const CZRTargetLock lock(framework.Target());
        return use(framework.Target().GetExchangeRecord());
    };
    for (const auto& [path, value] : {std::pair{"MIB.Name", 1},
                                      {"MIB.Count", 2},
                                      {"MIB.Address", 3},
                                      {"MIB.T.1.One", 4},
                                      {"MIB.T.2.One", 5}})
        framework.Set(path, CZRVariant(int32_t{value}));
    // Three of the five properties are noted as written in this exchange. MIB.Address and
    // MIB.T.1.One are not, so they count as left over from before it.
    exchange([](CZRExchangeRecord& record) {
        record.Begin();
        for (const char* pPath : {"MIB.Name", "MIB.Count", "MIB.T.2.One"})
            record.NoteWritten(pPath);
    });

    // The agent has `sysName` alone. MIB.Name was read by both and takes SNMP's value; MIB.Count
    // and row 2 were noted and stay. Row 1 was not noted, and the walk of its column found
    // nothing, so it goes. MIB.Address is not in the list and keeps its 3.
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
    EXPECT_EQ(Text("MIB.Count"), "2");
    EXPECT_EQ(Text("MIB.Address"), "3");
    EXPECT_EQ(Text("MIB.T.1"), "<missing>");
    EXPECT_EQ(Text("MIB.T.2.One"), "5");
    // MIB.Count is answered although no value came for it, because the list asked for it. `Ten`
    // and MIB.Address were not asked and stay unanswered.
    exchange([](const CZRExchangeRecord& record) {
        EXPECT_TRUE(record.IsAnswered("MIB.Name"));
        EXPECT_TRUE(record.IsAnswered("MIB.Count"));
        EXPECT_FALSE(record.IsAnswered("MIB.Address"));
        EXPECT_TRUE(record.IsAnsweredColumn("MIB.T", "One"));
        EXPECT_FALSE(record.IsAnsweredColumn("MIB.T", "Ten"));
    });
}

// A call shows its caller only some of what its list reads, and the agent has refused it whole when it
// refused all of those, however much else it gave. A list that fills none of them is judged by all it reads,
// and a value shown that another protocol read in the same exchange counts, whether or not the list names
// it, and stands.
TEST_F(SnmpModule, FailsACallWhoseShownFieldsTheAgentRefusedWhateverElseItRead)
{
    SetConst("snmpVersion", "0");
    Define(Pdu("GetRequest", {"sysName", "count"}));
    mib.emplace_back("1.3.6.1.2.1.1.7.0", Asn1(7));
    // The agent refuses `sysName` by name and gives `count`, so the list reads one of its two
    // objects in each case. What differs is which fields the caller is shown.
    onRequest = [&](const Sent& request) {
        Answer(request, Holding(kName, kStatusGenErr, true)(request, test::Answer(mib, request)));
    };
    // An empty `shown` stands for everything shown. A failed call stores nothing, so MIB.Count is
    // missing there even though the agent gave 7.
    const struct
    {
        const char* pRow;
        ZRShownFields shown;
        // Paths noted as read by the other protocol. A cell counts for its column whatever its
        // row: MIB.T.2.1.One, of row 2.1, belongs to the shown column of MIB.T and One, and
        // MIB.T.2.Ten does not.
        std::vector<std::string> writtenByAnother;
        std::string result;
        std::string count;
    } cases[] = {
        {"everything shown", {}, {}, "", "7"},
        {"the refused object shown", {.properties = {"MIB.Name"}}, {}, "SNMP 5", "<missing>"},
        {"the refused object shown, and read by another protocol",
         {.properties = {"MIB.Name"}},
         {"MIB.Name"},
         "",
         "7"},
        {"the refused object shown, and another field shown that another protocol read",
         {.properties = {"MIB.Name", "MIB.Status"}},
         {"MIB.Status"},
         "",
         "7"},
        {"the refused object shown, and another protocol read a field not shown",
         {.properties = {"MIB.Name"}},
         {"MIB.Status"},
         "SNMP 5",
         "<missing>"},
        {"the refused object shown, and a cell of a column shown that another protocol read",
         {.properties = {"MIB.Name"}, .columns = {{"MIB.T", "One"}}},
         {"MIB.T.2.1.One"},
         "",
         "7"},
        {"the refused object shown, and another protocol read a cell of a column not shown",
         {.properties = {"MIB.Name"}, .columns = {{"MIB.T", "One"}}},
         {"MIB.T.2.Ten"},
         "SNMP 5",
         "<missing>"},
        {"nothing of the list shown", {.properties = {"MIB.Elsewhere"}}, {}, "", "7"},
    };
    for (const auto& [pRow, shown, writtenByAnother, result, count] : cases) {
        SCOPED_TRACE(pRow);
        framework.Target().GetProperties().RemoveAllChildren();
        for (const std::string& path : writtenByAnother)
            framework.Set(path, CZRVariant("read by another"));
        {
            // A block of its own, so that the lock is released before Call needs the target. Begin
            // comes first and gets the shown fields, and the paths are noted after it.
            const CZRTargetLock lock(framework.Target());
            CZRExchangeRecord& record = framework.Target().GetExchangeRecord();
            record.Begin(shown);
            for (const std::string& path : writtenByAnother)
                record.NoteWritten(path);
        }
        EXPECT_EQ(Call(), result);
        EXPECT_EQ(Text("MIB.Count"), count);
        for (const std::string& path : writtenByAnother)
            EXPECT_EQ(Text(path), "read by another") << path;
    }
}

// A version 1 agent refuses a get-next beyond the end of its MIB with noSuchName. Where it does so in several
// messages of one pass, what lies at or past the least name so refused has nothing behind it either.
TEST_F(SnmpModule, AsksForNothingAtOrPastTheLeastNameThatTheMibEndsBefore)
{
    SetConst("snmpVersion", "0");
    const std::string descr = "1.3.6.1.2.1.1.1";
    // The MIB ends at sysName, so there is something behind `descr` and nothing behind any name of
    // the table.
    mib = {{descr + ".0", test::Text("Printer")}, {kName, test::Text("Lobby")}};
    Define(Pdu("JOBMIB", {"descr", "one", "five", "type"}));
    onRequest = [&](const Sent& request) {
        Answer(request, Above(2, kStatusTooBig, 0)(request, AnswerNext(mib, request)));
    };
    EXPECT_EQ(Call(), "");
    // The names stand in the order of the list, not of the arcs: column 2 comes last although it
    // lies before column 5.
    const Texts all = {descr, kTable + ".1", kTable + ".5", kTable + ".2"};
    // Four names are too many and are split into two pairs. The first pair is refused at column 1
    // and the second at column 5. Column 2 was not named in a refusal, but it lies past column 1,
    // the least name refused, so it is not asked again. `descr` alone is left.
    EXPECT_EQ(NamesAsked(), (std::vector<Texts>{all, {all[0], all[1]}, {all[2], all[3]}, {descr}}));
    EXPECT_EQ(Text("MIB.Descr"), "Printer");
}

TEST_F(SnmpModule, ReadsNoMoreRowsThanItsListShowsOfAColumnWithoutEnd)
{
    // The list allows three rows at most, and the agent's column has no end, so this limit is what
    // stops the walk.
    Define(Pdu("GetNextRequest", {"one"}, "vrelm", "max='3'"));
    onRequest = [this](const Sent& request) {
        // The first answer is row 1, and each further one appends a digit to the last arc: 1, 11,
        // 111. Each name lies behind the one before and within the column, so neither a repeated
        // name nor a foreign one ends the walk.
        const std::string next = request.names[0] == kTable + ".1" ? kTable + ".1.1" : request.names[0] + "1";
        Answer(request, Reply{{{next, Asn1(7)}}});
    };
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(NamesAsked(), (std::vector<Texts>{{kTable + ".1"}, {kTable + ".1.1"}, {kTable + ".1.11"}}));
    EXPECT_EQ(framework.fake.Statuses().back(), ZRCM_PACKET_STATUS::Accepted);
    EXPECT_EQ(Text("MIB.T.111.One"), "7");
    // Row 111 came with the third answer, the last that the limit allows. Row 1111 would have
    // needed a fourth request.
    EXPECT_EQ(Text("MIB.T.1111.One"), "<missing>");
}

// An element whose length takes more octets than it needs, as some printers send it.
ZRBytes Padded(uint8_t tag, const ZRBytes& contents)
{
    // 0x82 announces a length in two octets, where one would do. The upper one is fixed at 0, so
    // the contents may have 255 octets at most; a longer size would be cut to its low octet.
    ZRBytes element = {tag, 0x82, 0x00, static_cast<uint8_t>(contents.size())};
    element.insert(element.end(), contents.begin(), contents.end());
    return element;
}

ZRBytes Join(const std::vector<ZRBytes>& parts)
{
    ZRBytes joined;
    for (const ZRBytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

TEST_F(SnmpModule, ReadsAnswersAsPrintersWriteThem)
{
    mib.emplace_back("1.3.6.1.2.1.1.7.0", Asn1(0));
    Define(Pdu("GetRequest", {"sysName", "count"}));
    onRequest = [this](const Sent& request) {
        const auto oid = [](const std::string& text) {
            // The contents are kept in a variable because `bytes` is a view into them. The OID's
            // usual header is left off, and Padded writes the longer one.
            const Binary contents = Asn1::Oid(text).GetContents();
            const ZRBytesView bytes = contents;
            return Padded(0x06, {bytes.begin(), bytes.end()});
        };
        const auto id = static_cast<uint32_t>(request.requestId);
        // Gives the octet of the request-id that starts at bit `shift`. Together with the leading
        // 0 below, the id 0x01020304 goes out as 00 01 02 03 04, and the module has to recognise
        // its own id in it.
        const auto octet = [id](int32_t shift) { return static_cast<uint8_t>(id >> shift); };
        // The fields are the request-id, error status, error index and the list of varbinds, each
        // with a padded length, down to the name and value of each varbind.
        const ZRBytes pdu = Join({
            // The request-id in five octets.
            Padded(0x02, {0, octet(24), octet(16), octet(8), octet(0)}),
            Padded(0x02, {0}),
            Padded(0x02, {0}),
            Padded(0x30, Join({
                             Padded(0x30, Join({oid(kName), Padded(0x04, {'H', 'a', 'l', 'l', 0})})),
                             // A counter that comes as an INTEGER with a sign octet too many.
                             Padded(0x30, Join({oid("1.3.6.1.2.1.1.7.0"), Padded(0x02, {0, 0, 0x80, 0, 0})})),
                         })),
        });
        // Built by hand, since the padding must reach the outermost element as well. The version
        // octet 1 fits the "1" that the fixture sets, and 0xA2 is the tag of a response.
        framework.fake.QueueReply(Padded(
            0x30, Join({Padded(0x02, {1}), Padded(0x04, {'v', 'r', 'e', 'l', 'm'}), Padded(0xA2, pdu)})));
    };
    EXPECT_EQ(Call(), "");
    // The octets 00 00 80 00 00 are 0x800000, or 8388608. The leading zeros keep the number
    // positive and must not make it too long to read.
    EXPECT_EQ(Text("MIB.Count"), "8388608");
    const CZRTargetLock lock(framework.Target());
    const CZRProperty* pName = lock.GetProperty("MIB.Name");
    ASSERT_NE(pName, nullptr);
    // The NUL that ends the name is stored as sent. The expected text gives its length, 5, since a
    // plain literal would stop at the NUL.
    EXPECT_EQ(ZRAsText(pName->GetBinary()), std::string_view("Hall\0", 5));
}

// Column 1 gets an answer that ends it at its second row, and column 10 goes on alone to its end. Nothing is
// stored for the answer that ended a column.
TEST_F(SnmpModule, EndsEachColumnWhoseAnswerDoesNotAdvanceOrHasNothingAndWalksTheOthers)
{
    AddTable(3);
    Define(Pdu("GetNextRequest", {"one", "ten"}));
    // An exception is a bare tag without contents that takes the place of a value.
    const auto exception = [](uint32_t type) { return Asn1(TagOfType(type), ClassOfType(type), false); };
    // The second request asks behind 1.1 and 10.1. The first three answers do not advance from
    // 1.1: the same name, the column itself, and a name before the column. The others carry an
    // exception instead of a value, the last of them under the name asked.
    const std::pair<std::string, Asn1> cases[] = {
        {kTable + ".1.1", Asn1(7)},
        {kTable + ".1", Asn1(7)},
        {kTable + ".0.5", Asn1(7)},
        {kTable + ".1.2", exception(kTypeNoSuchObject)},
        {kTable + ".1.2", exception(kTypeNoSuchInstance)},
        {kTable + ".1.2", exception(kTypeEndOfMibView)},
        {kTable + ".1.1", exception(kTypeEndOfMibView)},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name + ' ' + std::to_string(value.GetType()));
        framework.Target().GetProperties().RemoveAllChildren();
        sent.clear();
        onRequest = [&](const Sent& request) {
            Reply reply = test::Answer(mib, request);
            // `sent` already holds the request being answered, so 2 is the second one. Only the
            // varbind of column 1 is replaced, and column 10 is answered as usual.
            if (sent.size() == 2)
                reply.varBinds[0] = {name, value};
            Answer(request, reply);
        };
        EXPECT_EQ(Call(), "");
        // Column 1 is missing from the third request on, and column 10 goes through its rows until
        // 11.1 answers the request for 10.3.
        EXPECT_EQ(NamesAsked(), (std::vector<Texts>{{kTable + ".1", kTable + ".10"},
                                                    {kTable + ".1.1", kTable + ".10.1"},
                                                    {kTable + ".10.2"},
                                                    {kTable + ".10.3"}}));
        EXPECT_EQ(Text("MIB.T.1.One"), "101");
        EXPECT_EQ(Text("MIB.T.2.One"), "<missing>");
        EXPECT_EQ(Text("MIB.T.3.Ten"), "1003");
        // One of the answers was named .0.5, and its last arc must not be taken for a row of
        // column 1.
        EXPECT_EQ(Text("MIB.T.5.One"), "<missing>");
    }
}

// Each value sits in three places: as the first row of column 1, as the object after column 10, which ends
// that column, and in a get beside a name that is read. One that cannot be read as its type leaves its own
// field unread, in a walk, a get and a JOBMIB request alike; a walk goes on from its name. Nothing else of
// the answer is lost.
TEST_F(SnmpModule, ReadsAroundAValueThatDoesNotFitItsType)
{
    // Each case is an element in hex, with tag, length and contents, and the text expected or
    // "<missing>". The unsigned types may come without a sign octet: 41 04 FFFFFFF0 reads as
    // 4294967280 and not as -16, and 42 01 80 as 128.
    const std::tuple<std::string_view, std::string_view, std::string> cases[] = {
        {"Counter32 2^32-16 in four octets", "4104FFFFFFF0", "4294967280"},
        {"Gauge32 128 in one octet", "420180", "128"},
        {"TimeTicks 2^31 in four octets", "430480000000", "2147483648"},
        {"Counter64 2^64-1 in eight octets", "4608FFFFFFFFFFFFFFFF", "18446744073709551615"},
        {"INTEGER 2^32", "02050100000000", "<missing>"},
        {"INTEGER without octets", "0200", "<missing>"},
        {"Counter32 of 5 octets with the high bit", "4105FFFFFFFFF0", "<missing>"},
        {"NULL with contents", "050100", "<missing>"},
        {"UInteger32", "470105", "<missing>"},
        {"OID without octets", "0600", "<missing>"},
        {"IpAddress of 5 octets", "40050A00000100", "<missing>"},
        {"IpAddress of 3 octets", "40030A0000", "<missing>"},
        {"BOOLEAN", "0101FF", "<missing>"},
    };
    Define(Pdu("GetNextRequest", {"one", "ten"}),
           Pdu("GetRequest", {"sysName", "count"}) + Pdu("JOBMIB", {"one", "ten"}));
    for (const auto& [label, hex, reading] : cases) {
        SCOPED_TRACE(label);
        const Asn1 odd(test::FromHex(hex));
        framework.Target().GetProperties().RemoveAllChildren();
        sent.clear();
        // `mib` is set before AddTable appends, so index 0 is the name, index 1 the counter and
        // index 2 the first row of column 1. The assignments below rely on these places.
        mib = {{kName, test::Text("Lobby")}, {"1.3.6.1.2.1.1.7.0", odd}};
        AddTable(3);
        mib[2].second = odd;     // column 1, row 1
        mib.back().second = odd; // behind column 10
        EXPECT_EQ(Call(), "");
        // The second request names 1.1 although its value may have been unreadable, since the name
        // in the answer is enough to go on. The last one gets the odd value under 11.1, whose name
        // ends column 10.
        EXPECT_EQ(NamesAsked(), (std::vector<Texts>{{kTable + ".1", kTable + ".10"},
                                                    {kTable + ".1.1", kTable + ".10.1"},
                                                    {kTable + ".1.2", kTable + ".10.2"},
                                                    {kTable + ".1.3", kTable + ".10.3"}}));
        EXPECT_EQ(Text("MIB.T.1.One"), reading);
        EXPECT_EQ(Text("MIB.T.2.One"), "102");
        EXPECT_EQ(Text("MIB.T.3.One"), "103");
        EXPECT_EQ(Text("MIB.T.3.Ten"), "1003");

        // Cleared so that the values checked next can stem from the get and the JOBMIB request
        // alone and not from the walk before.
        framework.Target().GetProperties().RemoveAllChildren();
        EXPECT_EQ(Call("Request", "Other"), "");
        EXPECT_EQ(Text("MIB.Name"), "Lobby");
        EXPECT_EQ(Text("MIB.Count"), reading);
        EXPECT_EQ(Text("MIB.T.1.One"), reading);
        EXPECT_EQ(Text("MIB.T.1.Ten"), "1001");
    }
}

TEST_F(SnmpModule, RaisesTheStatusOfARefusedSet)
{
    Define(Pdu("SetRequest", {"sysName", "count"}));
    // The status that the agent gives becomes the code of the error, including 17, which is
    // defined for version 2c. Status 0 ends the call without an error.
    for (const int32_t status : {kStatusNoError, kStatusNoSuchName, 4, 17}) {
        framework.Set("MIB.Name", CZRVariant(CZRString("Hall")));
        framework.Set("MIB.Count", CZRVariant(int32_t{5}));
        // The reply repeats both values, as a set is answered, and on an error its index 2 points
        // to `count`. It uses names[1], so both objects have to go out in one request.
        onRequest = [&](const Sent& request) {
            Answer(request,
                   Reply{{{kName, test::Text("Hall")}, {request.names[1], Asn1(5)}}, status, status ? 2 : 0});
        };
        EXPECT_EQ(Call(), status == 0 ? "" : "SNMP " + std::to_string(status));
    }
}

TEST_F(SnmpModule, SendsNothingForAValueThatItCannotConvert)
{
    const std::pair<std::string, CZRVariant> cases[] = {
        {"MIB.Count", CZRVariant(CZRString("five"))},
        {"MIB.Address", CZRVariant(CZRString("2001:db8::1"))},
    };
    mib.emplace_back("1.3.6.1.2.1.1.8.0",
                     Asn1("10.0.0.5", TagOfType(kTypeIpAddress), ClassOfType(kTypeIpAddress)));
    Define(Pdu("SetRequest", {"count", "address"}));
    for (const auto& [path, value] : cases) {
        // Clears the mark of the value set in the round before. Otherwise "five" in MIB.Count
        // would still be due to be sent and would fail the second case before its own value was
        // tried.
        framework.Target().ResetModify();
        framework.Set(path, value);
        // The first value is no number and the second no IPv4 address. The call ends while the
        // request is being built, which the empty `sent` below confirms.
        EXPECT_EQ(Call(), "SNMP 2002") << path;
    }
    EXPECT_THAT(sent, testing::IsEmpty());

    framework.Set("MIB.Address", CZRVariant(CZRString("10.0.0.5")));
    EXPECT_EQ(Call(), "");
    ASSERT_EQ(sent.size(), 1U);
    // MIB.Count still holds "five", but its mark is gone, so the request names the address alone.
    EXPECT_THAT(sent[0].names, ElementsAre("1.3.6.1.2.1.1.8.0"));
}

// An OID that a property gives, whole or to a parent, goes out as written or not at all, as if the
// definitions had written it.
TEST_F(SnmpModule, SendsNothingForAnOIDFromAPropertyThatWouldGoOutAsAnother)
{
    Define(Pdu("GetRequest", {"where"}), Pdu("GetRequest", {"below"}));
    // Each text is refused for a reason of its own: an arc that is no number, one of 2^32, a
    // trailing dot, a first arc above 2, a leading zero, and a single arc. 2.4294967216 fails
    // because the first two arcs are encoded as one number, 80 + 4294967216 = 2^32, which is one
    // too large for 32 bits.
    for (const char* pOid : {"1.3.6.1.2.1.1.x.0", "1.3.6.1.2.1.1.4294967296.0", "1.3.6.1.2.1.1.5.0.", "7.3.6",
                             "1.3.6.1.2.1.1.05.0", "2.4294967216", "1"}) {
        framework.Set("Where", CZRVariant(CZRString(pOid)));
        EXPECT_EQ(Call(), "EZRDefineFormatException") << pOid;
    }
    // Where still holds "1" from the end of the loop. Appending the child's 0 does not make the
    // parent's OID acceptable.
    EXPECT_EQ(Call("Request", "Other"), "EZRDefineFormatException");
    EXPECT_THAT(sent, testing::IsEmpty());

    framework.Set("Where", CZRVariant(CZRString(kName)));
    EXPECT_EQ(Call(), "");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_THAT(sent[0].names, ElementsAre(kName));
}

TEST_F(SnmpModule, SetsEachValueAsItsTypeWordSays)
{
    const auto bytes = [](ZRBytesView value) {
        CZRVariant variant;
        variant.SetBinary(value);
        return variant;
    };
    // Counter64 needs the 64-bit constructor. The other types are built from 32 bits, to which the
    // cast brings the value.
    const auto typed = [](uint64_t value, uint32_t type) {
        return type == kTypeCounter64
                   ? Asn1(value, TagOfType(type), ClassOfType(type))
                   : Asn1(static_cast<uint32_t>(value), TagOfType(type), ClassOfType(type));
    };
    const uint8_t five[] = {5};
    const uint8_t arcs[] = {0x2B, 0x06, 0x01};
    // Each case gives the type word, the value in the property and the element expected on the
    // wire. The word decides: the text "1.3.6.1.2.1.1.1.0" goes out as an OID under "oidString",
    // while "12:30" stays an octet string. 2^40 shows that counter64 keeps more than 32 bits.
    const std::tuple<std::string_view, CZRVariant, Asn1> cases[] = {
        // A number of one, two or three bytes counts only the bytes that are there.
        {"integer", bytes(five), Asn1(5)},
        {"integer", CZRVariant("-2"), Asn1(-2)},
        {"octetString", CZRVariant("12:30"), Asn1::OctetString(ZRAsBytes("12:30"))},
        {"oid", bytes(arcs), Asn1::Oid("1.3.6.1")},
        {"oidString", CZRVariant("1.3.6.1.2.1.1.1.0"), Asn1::Oid("1.3.6.1.2.1.1.1.0")},
        {"ipAddress", CZRVariant("10.0.0.5"),
         Asn1("10.0.0.5", TagOfType(kTypeIpAddress), ClassOfType(kTypeIpAddress))},
        {"counter", CZRVariant(int32_t{7}), typed(7, kTypeCounter32)},
        {"gauge", CZRVariant(int32_t{8}), typed(8, kTypeGauge32)},
        {"timeTicks", CZRVariant(int32_t{9}), typed(9, kTypeTimeTicks)},
        {"counter64", CZRVariant(uint64_t{1} << 40), typed(uint64_t{1} << 40, kTypeCounter64)},
    };
    std::string objects;
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Numbers count from 1, so case 0 is v1, with the OID ending in .5.1 and the property
        // Set.V1. The checks at the end compute the same names again.
        const std::string number = std::to_string(i + 1);
        names.push_back("v" + number);
        objects += "<OID name='v" + number + "' oid='" + kTable + ".5." + number + "' type='" +
                   std::string(std::get<0>(cases[i])) + "' propertyPath='Set.V" + number + "'/>";
    }
    // Rows 1.1, 1.3 and 2 of a table, of which only 1.3 has been changed since.
    objects += "<OID name='column' oid='" + kTable +
               ".6' type='integer' table='true' "
               "parentPropertyPath='Set.T' propertyPath='Level'/>";
    names.push_back("column");
    framework.Load(
        {"<SNMP><PacketList name='List'>" + Pdu("SetRequest", names) + "</PacketList>" + objects + "</SNMP>",
         kMapping});
    for (const std::string_view row : {"1.1", "1.3", "2"})
        framework.Set("Set.T." + std::string(row) + ".Level", CZRVariant(int32_t{1}));
    // Comes after the three rows and before the values to be sent. A reset further down would
    // clear the marks of the cases too, and a set sends only what is marked.
    framework.Target().ResetModify();
    framework.Set("Set.T.1.3.Level", CZRVariant(int32_t{4}));
    for (size_t i = 0; i < std::size(cases); ++i)
        framework.Set("Set.V" + std::to_string(i + 1), std::get<1>(cases[i]));

    // Lives outside the handler so that the test can look at the decoded request after the call.
    std::vector<CTarnMibObj> varBinds;
    onRequest = [&](const Sent& request) {
        // The values are decoded from the datagram itself, since Sent keeps the names that the
        // other tests compare. They are then echoed without an error, which is how an agent
        // confirms a set.
        DecodeVarBinds(ReceivedPdu::Inside(BerElement::Parse(request.datagram)).varBinds, varBinds);
        VarBinds echo;
        for (const CTarnMibObj& varBind : varBinds)
            echo.emplace_back(varBind.GetOid().GetString(), varBind.GetValue());
        Answer(request, Reply{echo});
    };
    EXPECT_EQ(Call(), "");
    // Ten cases and one row of the table make eleven varbinds. Rows 1.1 and 2 are not among them,
    // since they were not changed after the reset.
    ASSERT_EQ(varBinds.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(varBinds[i].GetOid().GetString(), kTable + ".5." + std::to_string(i + 1));
        EXPECT_EQ(varBinds[i].GetValue(), std::get<2>(cases[i])) << std::get<0>(cases[i]);
    }
    // The row 1.3 has two arcs, and both are appended to the OID of the column.
    EXPECT_EQ(varBinds.back().GetOid().GetString(), kTable + ".6.1.3");
    EXPECT_EQ(varBinds.back().GetValue(), Asn1(4));
}

TEST_F(SnmpModule, StoresEachAnswerByItsOwnType)
{
    const auto typed = [](uint64_t value, uint32_t type) {
        return type == kTypeCounter64
                   ? Asn1(value, TagOfType(type), ClassOfType(type))
                   : Asn1(static_cast<uint32_t>(value), TagOfType(type), ClassOfType(type));
    };
    using Type = ZRVariantType;
    // The answer, the definition's type word, and what the property then holds: binary values in hex.
    const std::tuple<Asn1, std::string_view, Type, std::string_view> cases[] = {
        {Asn1(-5), "octetString", Type::Long, "-5"},
        {Asn1::OctetString(ZRAsBytes("Hall")), "integer", Type::Binary, "48616C6C"},
        {Asn1("10.0.0.5", TagOfType(kTypeIpAddress), ClassOfType(kTypeIpAddress)), "", Type::SocketAddress,
         "10.0.0.5"},
        {Asn1::Oid("1.3.6.1"), "oid", Type::Binary, "2B0601"},
        {Asn1::Oid("1.3.6.1.3.1.3.65.66.67"), "oidString", Type::String, "ABC"},
        {Asn1::Oid("1.3.6.1.4.1.3.65.66.67"), "oidString", Type::String, ""},
        {typed(7, kTypeCounter32), "", Type::ULong, "7"},
        {typed(8, kTypeGauge32), "", Type::ULong, "8"},
        {typed(9, kTypeTimeTicks), "", Type::ULong, "9"},
        {typed(uint64_t{1} << 40, kTypeCounter64), "", Type::UInt64, "1099511627776"},
        {Asn1::Null(), "integer", Type::String, ""},
    };
    // The prefix is an object like the others and is referred to by name. Behind it a length and
    // that many character codes are expected.
    std::string objects = "<OID name='prefix' oid='1.3.6.1.3.1'/>";
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string oid = kTable + ".7." + number;
        const std::string_view word = std::get<1>(cases[i]);
        names.push_back("a" + number);
        mib.emplace_back(oid, std::get<0>(cases[i]));
        // The type attribute is left out where the word is empty, so those cases show what is
        // stored without one. The quotes are split over the pieces: the closing one of
        // propertyPath or type stands at the start of the last piece.
        objects += "<OID name='a" + number + "' oid='" + oid + "' propertyPath='Got.A" + number +
                   (word.empty() ? "" : "' type='" + std::string(word)) +
                   "' oidStringPrefix='prefix' timeStumpPath='Got.When" + number + "'/>";
    }
    const std::string document =
        "<SNMP><PacketList name='List'>" + Pdu("GetRequest", names) + "</PacketList>" + objects + "</SNMP>";
    framework.Load({document, kMapping});
    EXPECT_EQ(Call(), "");

    // Held to the end of the test, because the properties are used through pointers into the
    // target.
    const CZRTargetLock lock(framework.Target());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [answer, word, type, text] = cases[i];
        const std::string number = std::to_string(i + 1);
        const CZRProperty* pValue = lock.GetProperty("Got.A" + number);
        ASSERT_NE(pValue, nullptr) << number;
        EXPECT_EQ(pValue->GetType(), type) << number;
        // Binary values are compared in hex, since ToString is meant for the readable types here:
        // "Hall" is 48616C6C.
        EXPECT_EQ(type == Type::Binary ? ZRHexText(pValue->GetBinary(), true).View()
                                       : pValue->ToString().View(),
                  text)
            << number;
        // Each object names a second property in timeStumpPath, which receives a date and time
        // along with the value, even when the value is NULL.
        const CZRProperty* pWhen = lock.GetProperty("Got.When" + number);
        EXPECT_TRUE(pWhen && pWhen->GetType() == Type::DateTime) << number;
    }
}

TEST_F(SnmpModule, RefusesACounter64UnderVersion1)
{
    SetConst("snmpVersion", "0");
    // Version 1 of SNMP has no Counter64. Unlike a value that is merely malformed, which is read
    // around, this one ends the call with an error.
    mib.emplace_back("1.3.6.1.2.1.1.7.0",
                     Asn1(uint64_t{1} << 40, TagOfType(kTypeCounter64), ClassOfType(kTypeCounter64)));
    Define(Pdu("GetRequest", {"count"}));
    EXPECT_EQ(Call(), "SNMP 2002");
}

TEST_F(SnmpModule, TakesItsAnswersOnlyFromTheAgentThatItAsked)
{
    Define(Pdu("GetRequest", {"sysName"}));
    // The forged answer fits the request in its id and form and is queued first, so its sender is
    // all that tells it from the true one. If it were taken, MIB.Name would read "Forged".
    onRequest = [this](const Sent& request) {
        framework.fake.QueueStrangerReply(
            test::Serve(Reply{{{kName, test::Text("Forged")}}}, request, engine));
        Answer(request, test::Answer(mib, request));
    };
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
}

TEST_F(SnmpModule, WaitsOutEmptyAndCutAnswersAndAsksAgain)
{
    // Three resends allow four messages. The third is answered whole, so the fourth is not needed.
    SetConst("retry", "3");
    Define(Pdu("GetRequest", {"sysName"}));
    onRequest = [this](const Sent& request) {
        // The number of requests sent picks the answer: nothing at all, then a message that lacks
        // its last two octets, then the complete one.
        const Binary whole = test::Serve(test::Answer(mib, request), request, engine);
        const std::vector<Binary> answers = {Binary(), whole.Left(whole.GetSize() - 2), whole};
        framework.fake.QueueReply(ZRBytesView(answers[sent.size() - 1]));
    };
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
    ASSERT_EQ(sent.size(), 3U);
    // The same id in the three messages shows resends of one request. A new request would have a
    // new id, and a late answer to the first would no longer fit.
    EXPECT_THAT(sent, Each(testing::Field(&Sent::requestId, sent[0].requestId)));

    // A silent agent is an error of the library, not a time-out of the call.
    sent.clear();
    onRequest = [](const Sent&) {};
    EXPECT_EQ(Call(), "SNMP(@snmpapi) 1000");
    // One message and three resends. The code stands under "SNMP(@snmpapi)", so it is told apart
    // from a status that an agent gave.
    EXPECT_EQ(sent.size(), 4U);
}

TEST_F(SnmpModule, CarriesEachMessageOnceThroughATunnel)
{
    // With `share` set, the message travels as the data of a transfer, and the parameters checked
    // below accompany the write.
    SetConst("share", "true");
    Define(Pdu("GetRequest", {"sysName"}));
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
    const std::vector<test::FakeModule::Transfer> writes = framework.fake.Writes();
    // The count of writes is the point: carrying the message a second time would reach the device
    // as a second request.
    ASSERT_EQ(writes.size(), 1U);
    for (const auto& [name, value] : {std::pair{"packetListName", "TransferWithDataForSNMP"},
                                      {"targetInfoProtocol", "SNMP"},
                                      {"portInfo", "161"}})
        EXPECT_EQ(writes[0].params.at(name), value) << name;

    // An empty answer is no reason to carry the message again before the library resends it.
    sent.clear();
    onRequest = [this](const Sent&) { framework.fake.QueueReply({}); };
    EXPECT_EQ(Call(), "SNMP(@snmpapi) 1000");
    // Without a retry setting there is the message and one resend. The empty answers in between
    // cause no further writes.
    EXPECT_EQ(sent.size(), 2U);
}

TEST_F(SnmpModule, SendsTheCommunityOfItsSettingForTheBuiltInOne)
{
    SetConst("community", "secret");
    // The same object is asked twice, first with the community vrelm and then with public, so that
    // the requests differ in the community alone.
    Define(Pdu("GetRequest", {"sysName"}) + Pdu("GetRequest", {"sysName"}, "public"));
    EXPECT_EQ(Call(), "");
    ASSERT_EQ(sent.size(), 2U);
    // vrelm gives way to the setting, and a community that the definitions name themselves stays
    // as it is.
    EXPECT_EQ(CommunityOf(sent[0]), "secret");
    EXPECT_EQ(CommunityOf(sent[1]), "public");
}

TEST_F(SnmpModule, ReadsWithVersion3WithoutAuthenticationButNeverSendsWhatNeedsIt)
{
    SetConst("snmpVersion", "3");
    SetConst("user", "ann");
    Define(Pdu("GetRequest", {"sysName"}));
    EXPECT_EQ(Call(), "");
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
    // The number of requests is left open, since version 3 may first exchange messages to learn
    // about the agent. The last one is what carries the name asked.
    ASSERT_FALSE(sent.empty());
    EXPECT_THAT(sent.back().names, ElementsAre(kName));

    // A name longer than a user's may be is not sent at all.
    sent.clear();
    // A user name may have 32 octets. With 33 the call still ends without an error, so the empty
    // `sent` is what shows that no request was made.
    SetConst("user", std::string(33, 'u'));
    EXPECT_EQ(Call(), "");
    EXPECT_THAT(sent, testing::IsEmpty());
    SetConst("user", "ann");

    // The settings pile up: in the second round `auth` is still set when `priv` is added. Messages
    // that carry no object may go out in either round, but none may name `sysName`, because it
    // would then travel without the protection that was asked for.
    for (const auto& [name, result] : {std::pair{"auth", "5002"}, {"priv", "5000"}}) {
        sent.clear();
        SetConst(name, "wanted");
        EXPECT_EQ(Call(), std::string("SNMP(@snmpapi) ") + result);
        for (const Sent& request : sent)
            EXPECT_THAT(request.names, testing::Not(testing::Contains(kName))) << name;
    }
    // `priv` is still set from the loop, which leaves privacy without authentication. That
    // combination is refused as a parameter.
    SetConst("auth", "");
    EXPECT_EQ(Call(), "EZRInvalidParamException") << "privacy without authentication";
}

TEST_F(SnmpModule, RunsAnOperationOnTheRowOfItsType)
{
    // The three OIDs are columns 2, 3 and 4 of one table. The operation looks in the first for the
    // row whose value is 7, sets the second in that row and reads the third.
    const std::string operation =
        "<Operation community='vrelm' typeOID='type' settingOID='setting' statusOID='status' operationType='7'/>";
    // Rows 2 and 5 of a table with gaps; row 5 is of the type wanted.
    const auto makeMib = [](int32_t state) {
        return VarBinds{{kTable + ".2.2", Asn1(3)}, {kTable + ".2.5", Asn1(7)},
                        {kTable + ".3.2", Asn1(0)}, {kTable + ".3.5", Asn1(0)},
                        {kTable + ".4.2", Asn1(0)}, {kTable + ".4.5", Asn1(state)}};
    };
    Define(operation, Pdu("GetRequest", {"sysName"}));
    // `state` is what the status column holds in row 5, `statusOfSet` the error status with which
    // the agent answers the set, and `result` what the function returns. A state of 0 gives 1, the
    // states -2 and -4 come back as they are, and a refused set gives -6.
    const struct
    {
        int32_t state;
        int32_t statusOfSet;
        int32_t result;
    } cases[] = {
        {kStatusNoError, kStatusNoError, 1},
        {1, kStatusNoError, -1},
        {kStatusNoError, kStatusNoSuchName, -6},
        {-2, kStatusNoError, -2},
        {-4, kStatusNoError, -4},
    };
    for (const auto& [state, statusOfSet, result] : cases) {
        SCOPED_TRACE(testing::Message() << state << ' ' << statusOfSet);
        sent.clear();
        mib = makeMib(state);
        onRequest = [&](const Sent& request) {
            Reply reply = test::Answer(mib, request);
            // The set is answered here and not from `mib`, so its outcome can differ from case to
            // case. The error index is 1 for an error, as the set names one object.
            if (request.tag == kPduSet)
                reply = {{{request.names[0], Asn1(1)}}, statusOfSet, statusOfSet == 0 ? 0 : 1};
            Answer(request, reply);
        };
        EXPECT_EQ(Call("Operation"), "");
        // The outcome is returned as a result and not raised: Call gives "" even where the agent
        // refused the set.
        EXPECT_EQ(framework.params.GetResult().ToLong(), result);
        // The request is looked at in the first case alone, where both the set and the state are
        // good.
        if (statusOfSet != 0 || state != kStatusNoError)
            continue;
        const auto set = std::ranges::find(sent, kPduSet, &Sent::tag);
        ASSERT_NE(set, sent.end());
        // Row 5 holds the type 7 and row 2 does not, so the setting is written at .3.5. Taking the
        // position in the walk for the row would give .3.2 or a row that does not exist.
        EXPECT_THAT(set->names, ElementsAre(kTable + ".3.5"));
    }

    // A status that is no number is no answer.
    sent.clear();
    mib = makeMib(0);
    // The last object is the status of row 5, and text takes the place of its number.
    mib.back().second = test::Text("done");
    onRequest = [this](const Sent& request) { Answer(request, test::Answer(mib, request)); };
    EXPECT_EQ(Call("Operation"), "");
    EXPECT_EQ(framework.params.GetResult().ToLong(), -5);

    // The list "Other" holds a PDU and no Operation element, so there is nothing for this function
    // to run.
    EXPECT_EQ(Call("Operation", "Other"), "EZRNotExistException");
}

TEST_F(SnmpModule, SendsAPduWithAPremiseOnlyAfterItsPremiseSucceeded)
{
    const auto pdu = [](const std::string& attributes, const std::string& oid) {
        return "<PDU community='vrelm' type='GetRequest' " + attributes + "><OID name='" + oid + "'/></PDU>";
    };
    SetConst("snmpVersion", "0");
    // `count` is not in the MIB, so the PDU named unknown reads nothing. No PDU bears the name
    // never.
    Define(pdu("name='known'", "sysName") + pdu("name='unknown'", "count") +
           pdu("premise='known'", "sysName") + pdu("premise='unknown'", "sysName") +
           pdu("premise='never'", "sysName"));
    EXPECT_EQ(Call(), "");
    // Sent are the two named PDUs and the one whose premise is `known`. A premise that failed and
    // one that no PDU in the list bears both keep their PDU back.
    EXPECT_EQ(sent.size(), 3U);
}

TEST_F(SnmpModule, ReadsAListForFreeFieldsAsItIsWhenCalled)
{
    mib.emplace_back("1.3.6.1.2.1.1.7.0", Asn1(12));
    // The documents are loaded without the list, which is written into them afterwards.
    Define({});
    const std::string name = "GetDirectData7";
    const auto write = [&](const std::string& oid) {
        // The definitions are changed in place, so the lock on the documents is held for the whole
        // change. A call must not meet a list that is half written.
        const CZRThreadLock lock(framework.Controller().GetDocumentsLock());
        CZRXmlElement& root = *framework.Controller().GetDefineNode("SNMP")->GetDocumentElement();
        CZRXmlElement* pList = root.GetChildByNameAndAttribute("PacketList", "name", name);
        // The first call of `write` adds the list, and the second finds it and fills it anew. If
        // it were appended again, two lists would bear the same name.
        if (!pList) {
            pList = root.AppendElement("PacketList");
            pList->SetAttribute("name", name);
        }
        pList->GetChildNodes()->Clear();
        CZRXmlElement& pdu = *pList->AppendElement("PDU");
        pdu.SetAttribute("community", "vrelm");
        pdu.SetAttribute("type", "GetRequest");
        pdu.AppendElement("OID")->SetAttribute("name", oid);
    };
    write("sysName");
    EXPECT_EQ(Call("Request", name), "");
    EXPECT_EQ(Text("MIB.Name"), "Lobby");
    // The same list now names another object. Had the module kept the list as it was at the first
    // call, `sysName` would be asked twice.
    write("count");
    EXPECT_EQ(Call("Request", name), "");
    EXPECT_EQ(Text("MIB.Count"), "12");
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_THAT(sent[1].names, ElementsAre("1.3.6.1.2.1.1.7.0"));
}

TEST_F(SnmpModule, PollsABusyDeviceUntilStopped)
{
    Define("<Operation community='vrelm' typeOID='type' settingOID='setting' statusOID='status' "
           "operationType='7'/>");
    // So long that the call waits between two polls until it is stopped, and cannot end by polling
    // further.
    SetConst("operationInterval", "3600000");
    // One row, whose type is the one wanted and whose status 2 keeps the operation waiting.
    mib = {{kTable + ".2.1", Asn1(7)}, {kTable + ".3.1", Asn1(0)}, {kTable + ".4.1", Asn1(2)}};
    std::promise<void> polling;
    onRequest = [&](const Sent& request) {
        Answer(request, test::Answer(mib, request));
        // The comparison is with exactly 2, since a promise takes a value once. The answer is
        // queued before the signal, so the stop does not leave the module without it.
        if (std::ranges::count(sent, kPduGet, &Sent::tag) == 2)
            polling.set_value();
    };
    // The stop is given from a second thread, as Call blocks this one. The destructor of the
    // future waits for that thread before `polling`, which it uses, is destroyed.
    const std::future<void> stopper = std::async(std::launch::async, [&] {
        polling.get_future().wait();
        framework.Target().Stop();
    });
    // Should the stop come before the library waits, the library reports it.
    EXPECT_THAT(Call("Operation"), testing::AnyOf("EZRStopFunctionException", "SNMP(@snmpapi) 1"));
}

TEST_F(SnmpModule, KeepsTheFirstErrorOfADirectRequest)
{
    const std::string absent = "1.3.6.1.2.1.1.99.0";
    // The whole document is passed in place of a list name. It brings its own objects, so the
    // definitions loaded below need not know them.
    const std::string document = "<SNMP><PacketList name='OIDDirect'>" + Pdu("GetRequest", {"d1", "d2"}) +
                                 "</PacketList>" + "<OID name='d1' oid='" + absent +
                                 "' type='octetString' propertyPath='MIB.D1'/>" + "<OID name='d2' oid='" +
                                 kName + "' type='octetString' propertyPath='MIB.D2'/></SNMP>";
    Define({});
    // The expected members are the properties DirectErrorStatus, DirectErrorIndex and
    // DirectContentsTag of the first object. 128 is the tag of noSuchObject, which serves as the
    // status when the agent gave no error of its own, and 5 is the tag of NULL.
    const struct
    {
        std::string version;
        Reply reply;
        std::string status, index, tag;
    } cases[] = {
        // The good value after the missing one does not hide it.
        {"1",
         {{{absent, Asn1(TagOfType(kTypeNoSuchObject), ClassOfType(kTypeNoSuchObject), false)}, mib[0]}},
         "128",
         "0",
         "128"},
        // An index beyond the list still tells of the failure.
        {"0", {{{absent, Asn1::Null()}, {kName, Asn1::Null()}}, kStatusGenErr, 9}, "5", "9", "5"},
        // So does an answer without varbinds, which is not waited out.
        {"0", {{}, kStatusNoSuchName, 1}, "2", "1", "5"},
    };
    for (const auto& [version, reply, status, index, tag] : cases) {
        SCOPED_TRACE(version);
        SetConst("snmpVersion", version);
        onRequest = [&](const Sent& request) { Answer(request, reply); };
        // An error of the agent does not fail a direct call. It is told in properties beside the
        // object's own, so the caller can show it as it came.
        EXPECT_EQ(Call("Request", document), "");
        EXPECT_EQ(Text("MIB.D1DirectErrorStatus"), status);
        EXPECT_EQ(Text("MIB.D1DirectErrorIndex"), index);
        EXPECT_EQ(Text("MIB.D1DirectContentsTag"), tag);
        // One request in each case: a direct request is neither split nor asked again without the
        // refused object, unlike the lists above.
        EXPECT_EQ(sent.size(), 1U);
        sent.clear();
    }
    EXPECT_EQ(Text("MIB.D1DirectContentsLength"), "0");
}

// A direct get-next takes one step, wherever the agent went with it, and tells a value that cannot be read as
// its type as it tells noSuchInstance.
TEST_F(SnmpModule, ReportsADirectGetNextAsTheAgentAnsweredIt)
{
    const std::string document = "<SNMP><PacketList name='OIDDirect'>" + Pdu("GetNextRequest", {"d1", "d2"}) +
                                 "</PacketList><OID name='d1' oid='" + kTable +
                                 ".1.5' type='integer' propertyPath='MIB.D1'/><OID name='d2' oid='" + kTable +
                                 ".10' type='integer' propertyPath='MIB.D2'/></SNMP>";
    Define({});
    onRequest = [&](const Sent& request) {
        // The first answer goes back from 1.5 to 1.2, at which a walk would end its column. The
        // second moves on properly but carries a NULL with contents, which cannot be read.
        Answer(request, {{{kTable + ".1.2", Asn1(7)}, {kTable + ".10.1", Asn1(test::FromHex("050100"))}}});
    };
    EXPECT_EQ(Call("Request", document), "");
    EXPECT_EQ(Text("MIB.D1DirectNextOID"), kTable + ".1.2");
    // The value is stored although its name lies before the one asked, and DirectNextOID tells
    // where the agent went.
    EXPECT_EQ(Text("MIB.D1"), "7");
    EXPECT_EQ(Text("MIB.D2DirectNextOID"), kTable + ".10.1");
    // 129 is the tag of noSuchInstance, which stands here for the unreadable value.
    EXPECT_EQ(Text("MIB.D2DirectContentsTag"), "129");
    EXPECT_EQ(Text("MIB.D2DirectContentsLength"), "0");
    // The first object was read well and still shows 129, because the status stands for the whole
    // request and is kept at its first object.
    EXPECT_EQ(Text("MIB.D1DirectErrorStatus"), "129");
}

TEST(SnmpDefinitions, RefuseAFaultyDocumentWithoutShowingItsCommunities)
{
    // The documents are faulty in turn by parents that refer to each other, an unknown PDU type,
    // an operation without its other two OIDs, and a row limit that is 0 or no number. Each gets a
    // framework of its own, so a refused load cannot affect the next.
    for (const std::string document : {
             "<OID name='a' parentName='b' oid='1'/><OID name='b' parentName='a' oid='2'/>",
             "<PacketList name='L'><PDU community='secret' type='Walk'/></PacketList>",
             "<PacketList name='L'><Operation community='secret' typeOID='t'/></PacketList>",
             "<PacketList name='L'><PDU community='secret' type='GetNextRequest' max='0'/></PacketList>",
             "<PacketList name='L'><PDU community='secret' type='GetNextRequest' max='all'/></PacketList>",
         }) {
        test::Framework framework;
        framework.Add<CZRMDSNMP>("ZRMDSNMP");
        const ZRFailure failure = ZRTry("test", [&] {
            framework.Load({"<SNMP>" + document + "</SNMP>", kMapping});
        });
        ASSERT_TRUE(ZRAs<EZRDefineFormatException>(failure)) << document;
        // The message of the error may end up in a log, so it must not quote the element together
        // with its community.
        EXPECT_EQ(std::string_view(failure->ToString()).find("secret"), std::string_view::npos);
    }
}

} // namespace
} // namespace zrcm
