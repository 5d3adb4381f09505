// The SNMP module and the socket module against snmpd, beside snmpwalk.

#include "foundation/error/ZROperation.h"
#include "modules/snmp/ZRMDSNMP.h"
#include "modules/transport/socket/ZRMDSock.h"
#include "support/Framework.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <future>

#include <optional>

namespace zrcm {
namespace {

// Runs a real snmpd and, in two of the three tests, a relay in front of it, and drives the SNMP
// module over the socket module against them. Start builds a new framework, Call runs one packet
// list and turns a failure into text, and StoredTable prints what the target then holds in the
// format of snmpwalk, so that a comparison of two strings judges a whole table. Start has to come
// before Call, since it fills the optional framework, and an address other than the agent's has to
// be set after it.
const std::string kLocation = "1.3.6.1.2.1.1.6.0";
const std::string kTable = "1.3.6.1.4.1.32473.9";
constexpr int kRows = 12;

constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Instance name="Request" module="ZRMDSNMP" method="Request">
        <Instance name="Socket" module="ZRMDSock">
          <Const name="toAddressPath" value="toIPAddress"/>
          <Const name="toPort" value="161"/>
        </Instance>
      </Instance>
    </ModuleMapping>)";

// The PDUs carry the community vrelm, which goes out as the constant `community`, here public, so
// the module and snmpwalk ask with the same one. Columns 1 and 10 are chosen so that the text of
// one OID is the beginning of the other's.
constexpr std::string_view kDocument = R"(
    <SNMP>
      <PacketList name="Location">
        <PDU community="vrelm" type="GetRequest"><OID name="location"/></PDU>
      </PacketList>
      <PacketList name="Table">
        <PDU community="vrelm" type="GetNextRequest"><OID name="one"/><OID name="ten"/></PDU>
      </PacketList>
      <OID name="location" oid="1.3.6.1.2.1.1.6.0" type="octetString" propertyPath="MIB.Location"/>
      <OID name="table" oid="1.3.6.1.4.1.32473.9"/>
      <OID name="one" parentName="table" oid="1" table="true" parentPropertyPath="MIB.T" propertyPath="One"/>
      <OID name="ten" parentName="table" oid="10" table="true" parentPropertyPath="MIB.T" propertyPath="Ten"/>
    </SNMP>)";

class SnmpModuleWithAgent : public testing::Test
{
protected:
    // A framework of its own for each version, so that nothing is left of the reads before.
    void Start(std::string_view version)
    {
        framework.emplace();
        framework->Add<CZRMDSNMP>("ZRMDSNMP").Add<CZRMDSock>("ZRMDSock").Load({kDocument, kMapping});
        framework->Set("toIPAddress", CZRVariant(CZRString(agent.Address())));
        framework->Controller().SetConst("community", "public");
        // The user that the configuration in Objects creates and admits with noauth, so version 3
        // needs no key here.
        framework->Controller().SetConst("user", "plain");
        framework->Controller().SetConst("snmpVersion", version);
    }

    // A table with the columns 1 and 10, and something behind it.
    static test::LabSettings Objects()
    {
        test::LabSettings settings{{"model", "empty"},
                                   {"config", "createUser plain\nrwuser plain noauth"},
                                   {kLocation, "s Lobby"},
                                   {kTable + ".11.0", "i 0"}};
        for (int row = 1; row <= kRows; ++row) {
            // The values test the sign: row 1 holds -1 in column 1 and 4294967294 in column 10,
            // which a signed 32-bit read would turn into -2.
            settings.emplace_back(kTable + ".1." + std::to_string(row), "i " + std::to_string(-row));
            settings.emplace_back(kTable + ".10." + std::to_string(row),
                                  "c " + std::to_string(UINT32_MAX - row));
        }
        return settings;
    }

    std::string Call(std::string_view list)
    {
        // A failure becomes its text and success an empty string, so a test that expects "" prints
        // the whole error when it fails.
        const ZRFailure failure = ZRTry("test", [&] { framework->Run("Request", list); });
        return failure ? std::string(std::string_view(failure->ToString())) : std::string();
    }

    // The stored table as the lines that snmpwalk prints.
    std::string StoredTable()
    {
        std::string lines;
        // Column 1 comes whole before column 10, the order in which the tests join the outputs of
        // their two walks.
        for (const auto& [column, name] : {std::pair{1, "One"}, {10, "Ten"}}) {
            for (int row = 1; row <= kRows; ++row) {
                lines += '.' + kTable + '.' + std::to_string(column) + '.' + std::to_string(row) + ' ' +
                         framework->Text("MIB.T." + std::to_string(row) + '.' + name) + '\n';
            }
        }
        return lines;
    }

    test::Lab lab;
    // Initialised from `lab`, which therefore has to stay declared before it.
    test::LabDevice agent = lab.AddSnmpd("127.0.0.2", Objects());
    std::optional<test::Framework> framework;
};

TEST_F(SnmpModuleWithAgent, ReadsWithEachVersionWhatSnmpwalkReads)
{
    const std::string table =
        lab.Run({"snmpwalk", "-v2c", "-c", "public", "-Onq", agent.Address(), kTable + ".1"}).output +
        lab.Run({"snmpwalk", "-v2c", "-c", "public", "-Onq", agent.Address(), kTable + ".10"}).output;
    // Twelve rows in two columns are 24 lines. With another number snmpwalk itself did not read
    // the table, and the comparisons below would say nothing about the module.
    ASSERT_EQ(std::ranges::count(table, '\n'), 2 * kRows);

    for (const char* version : {"0", "1", "3"}) {
        SCOPED_TRACE(version);
        Start(version);
        EXPECT_EQ(Call("Location"), "");
        EXPECT_EQ(framework->Text("MIB.Location"), "Lobby");
        EXPECT_EQ(Call("Table"), "");
        EXPECT_EQ(StoredTable(), table);
    }
}

// Each spoilt answer costs a resend or a smaller request at most.
TEST_F(SnmpModuleWithAgent, WalksThroughARelayThatSpoilsAnswers)
{
    const std::string table =
        lab.Run({"snmpwalk", "-v2c", "-c", "public", "-Onq", agent.Address(), kTable + ".1"}).output +
        lab.Run({"snmpwalk", "-v2c", "-c", "public", "-Onq", agent.Address(), kTable + ".10"}).output;
    const test::LabDevice relay = lab.AddRelay("127.0.0.3", agent);
    using enum test::LabFault::Kind;
    const test::LabFault faults[] = {
        {.kind = Drop, .skip = 3, .times = 2},
        {.kind = Repeat, .skip = 3, .number = 2},
        {.kind = Stale, .skip = 3, .times = 3},
        {.kind = Cut, .skip = 3, .times = 1, .number = -3},
        {.kind = Impersonate, .skip = 3, .times = 1, .text = "127.0.0.9"},
        {.kind = Misdirect, .skip = 3, .times = 1},
        {.kind = Refuse, .skip = 3, .times = 1, .number = 1},
        {.kind = Precede, .skip = 3, .times = 1, .text = "\x30\x84\x7F\xFF\xFF\xFF"},
        {.kind = Precede, .skip = 3},
    };
    for (const test::LabFault& fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.kind));
        Start("1");
        // Has to follow Start, which builds a new framework and points it at the agent itself.
        framework->Set("toIPAddress", CZRVariant(CZRString(relay.Address())));
        framework->Controller().SetConst("timeout", "500");
        // Two resends after the first message make three tries, so a fault that strikes twice,
        // like the Drop above, still leaves one try to succeed.
        framework->Controller().SetConst("retry", "2");
        relay.Behave();
        relay.Misbehave(fault);
        EXPECT_EQ(Call("Table"), "");
        EXPECT_EQ(StoredTable(), table);
    }
}

TEST_F(SnmpModuleWithAgent, EndsAtOnceWhenStopped)
{
    const test::LabDevice relay = lab.AddRelay("127.0.0.3", agent);
    relay.Misbehave({.kind = test::LabFault::Kind::Drop});
    Start("1");
    framework->Set("toIPAddress", CZRVariant(CZRString(relay.Address())));
    // Far longer than the test should take, so that the stop ends the call and not a time-out.
    framework->Controller().SetConst("timeout", "3600000");
    // The stop waits for the relay to report SNMP traffic, so it meets a call that is under way.
    // `stopper` is declared after `relay`, and its destructor joins the thread, so the thread
    // cannot outlive what it refers to.
    std::future<void> stopper = std::async(std::launch::async, [&] {
        EXPECT_TRUE(relay.WaitFor("snmp"));
        framework->Target().Stop();
    });
    EXPECT_THAT(Call("Location"), testing::StartsWith("EZRStopFunctionException"));
}

} // namespace
} // namespace zrcm
