// Direct access to a real SNMP agent, checked against net-snmp's own tools.

#include "e2e/harness/Recorder.h"
#include "e2e/harness/Stream.h"
#include "support/Lab.h"

#include <gmock/gmock.h>

#include <future>
#include <map>
#include <sstream>
#include <utility>

namespace zrcm::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

const std::string kSysName = "1.3.6.1.2.1.1.5.0";
const std::string kSysLocation = "1.3.6.1.2.1.1.6.0";
const std::string kTonerLevel = "1.3.6.1.2.1.43.11.1.1.9.1.1";
const std::string kLifeCount = "1.3.6.1.2.1.43.10.2.1.4.1.1";
const std::string kAbsent = "1.3.6.1.2.1.1.99.0";
const std::string kNoSuchName = "2";
const std::string kOctetsTag = "04";
const std::string kOidTag = "06";

// Would set the system's name too, if the library took it for more than a value.
const std::string kAwkwardText = "a=b;access=MIB;oid=" + kSysName + ";value=\"\xC3\xA9\" <&>";

std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (const unsigned char byte : bytes)
        hex += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 0xF]};
    return hex;
}

// The text of an OID from its encoded bytes, whose first holds two arcs.
std::string Dotted(std::string_view bytes)
{
    std::string text = std::to_string(bytes.at(0) / 40) + "." + std::to_string(bytes.at(0) % 40);
    uint32_t arc = 0;
    for (const unsigned char byte : bytes.substr(1)) {
        arc = arc << 7 | (byte & 0x7F);
        if (byte < 0x80)
            text += "." + std::to_string(std::exchange(arc, 0));
    }
    return text;
}

class DirectAccess : public testing::Test
{
protected:
    using Objects = std::map<std::string, std::string>;

    // Values by OID, as snmpwalk reads them: numbers in decimal, octet strings in hex.
    Objects Walk()
    {
        const LabCommandResult walk = m_lab.Run(
            {"snmpwalk", "-v1", "-c", "vrelm", "-Onqx", "--hexOutputLength=0", m_agent.Address(), ".1"});
        EXPECT_EQ(walk.status, 0) << walk.errors;
        Objects objects;
        std::istringstream lines(walk.output);
        for (std::string oid, value; lines >> oid && std::getline(lines, value) && oid.starts_with('.');) {
            std::erase_if(value, [](char each) { return each == ' ' || each == '"'; });
            objects[oid.substr(1)] = value.substr(value.starts_with('.') ? 1 : 0);
        }
        return objects;
    }

    // The agent has no ZRPC, and opening it waits for that until half of the time-out has passed.
    Handle OpenAgent() const
    {
        const Handle handle = m_stream.Open(m_agent.Address(), {.timeOut = 4000, .retryInterval = 1000});
        handle.SetTiming({});
        return handle;
    }

    Lab m_lab;
    const LabDevice m_agent = m_lab.AddSnmpd("127.0.0.2", {{"prtMarkerLifeCount.1", "c 4000000000"}});
    Stream m_stream;
    const Handle m_handle = OpenAgent();
};

TEST_F(DirectAccess, AWalkFindsWhatSnmpwalkFinds)
{
    Objects found;
    for (std::string oid = "1.3";;) {
        const Element response = m_handle.Ask(DirectRequest({oid}, "GetNextRequest"));
        if (response.Text("Result") == kNoSuchName)
            break;
        const Element answer = response.All("Group").at(0);
        oid = answer.Attribute("id");
        std::string value = answer.text;
        if (const std::string tag = answer.Attribute("tag"); tag == kOctetsTag || tag == kOidTag) {
            // Only a MIME part keeps every byte.
            const std::string group = R"(<Group recvtype="mime" id="access=MIB;rtype=GetRequest;oid=)" + oid;
            value = Package::Split(m_handle.AskText(GetData(group + "\"/>"))).parts["ID-2"];
            value = tag == kOidTag ? Dotted(value) : Hex(value);
        }
        ASSERT_TRUE(found.emplace(oid, value).second) << oid;
    }
    EXPECT_GT(found.size(), 200U);
    EXPECT_THAT(found, testing::ContainerEq(Walk()));
}

TEST_F(DirectAccess, EachRecordGetsItsValueWithTagAndLength)
{
    const Element response = m_handle.Ask(DirectRequest({kSysLocation, kTonerLevel, kLifeCount}));
    EXPECT_EQ(response.name, "GetDataResponse");
    EXPECT_EQ(response.Text("Result"), "0");
    std::vector<std::string> records;
    for (const Element& group : response.All("Group")) {
        records.push_back(group.Attribute("id") + " " + group.Attribute("tag") + " " +
                          group.Attribute("length") + " " + group.text);
    }
    EXPECT_THAT(records,
                ElementsAre(kSysLocation + " 04 0000000c Second floor", kTonerLevel + " 02 00000001 80",
                            kLifeCount + " 41 00000005 4000000000"));
}

TEST_F(DirectAccess, TheAgentsErrorIsPassedOnAndNoEarlierValueWithIt)
{
    ASSERT_EQ(m_handle.Ask(DirectRequest({kSysName, kSysLocation})).All("Group").at(1).text, "Second floor");
    const Element response = m_handle.Ask(DirectRequest({kSysName, kAbsent}));
    EXPECT_EQ(response.Text("Result"), kNoSuchName);
    EXPECT_EQ(response.Text("ResultEx"), "2");
    EXPECT_NE(response.All("Group").at(1).text, "Second floor");

    const std::string wrongType = R"(<Group id="access=MIB;rtype=SetRequest;type=integer;oid=)" + kSysName;
    EXPECT_EQ(m_handle.Ask(SetData(wrongType + "\">1</Group>")).Text("Result"), "3");
    EXPECT_EQ(m_handle.Ask(DirectRequest({kSysName})).Text("Result"), "0");
}

TEST_F(DirectAccess, SetsPlainValuesAndNothingElse)
{
    Objects expected = Walk();
    expected.at(kTonerLevel) = "12345";
    expected.at(kSysLocation) = Hex(kAwkwardText);

    const std::string group = R"(<Group id="access=MIB;rtype=SetRequest;oid=)";
    const Element response =
        m_handle.Ask(SetData(group + kTonerLevel + ";type=integer\">12345</Group>" + group + kSysLocation +
                             "\">" + Escaped(kAwkwardText) + "</Group>"));
    EXPECT_EQ(response.name, "SetDataResponse");
    EXPECT_EQ(response.Text("Result"), "0");
    EXPECT_THAT(Walk(), testing::ContainerEq(expected));
}

TEST_F(DirectAccess, SetsValuesFromMimePartsAndNothingElse)
{
    const std::string number = "\0\0\x30\x39"s;
    const std::string bytes = kAwkwardText + "\0\xFF\r\n"s;
    Objects expected = Walk();
    expected.at(kTonerLevel) = "12345";
    expected.at(kSysLocation) = Hex(bytes);

    const Package request{
        SetData(R"(<Group mimeid="access=MIB;rtype=SetRequest;type=integer;oid=A">B</Group>)"
                R"(<Group mimeid="access=MIB;rtype=SetRequest;oid=C">D</Group>)"),
        {{"A", kTonerLevel}, {"B", number}, {"C", kSysLocation}, {"D", bytes}},
    };
    const Package response = Package::Split(m_handle.AskText(request.Join()));
    EXPECT_EQ(Element::Parse(response.xml).Text("Result"), "0");
    const Objects echoed = {
        {"ID-1", kTonerLevel}, {"ID-2", "\x30\x39"}, {"ID-3", kSysLocation}, {"ID-4", bytes}};
    EXPECT_EQ(response.parts, echoed);
    EXPECT_THAT(Walk(), testing::ContainerEq(expected));
}

// Each such request rewrites definitions that all ids share.
TEST_F(DirectAccess, FreeFieldsOfTwoIdsAtOnceDoNotMix)
{
    const auto ask = [](const Handle& handle, const Objects& fields) {
        for (int round = 0; round < 30; ++round) {
            for (const auto& [field, value] : fields) {
                const Element response = handle.Ask(FieldsRequest({field}));
                ASSERT_EQ(response.All("d").size(), 1U);
                ASSERT_EQ(response.Field(field), value);
            }
        }
    };
    const auto other = std::async(std::launch::async, ask, OpenAgent(),
                                  Objects{{"prtInputName", "Tray 2"}, {"prtMarkerLifeCount", "4000000000"}});
    ask(m_handle, {{"sysLocation", "Second floor"}, {"prtOutputName", "Stacker"}});
}

} // namespace
} // namespace zrcm::test
