// Direct access to a real SNMP agent, checked against net-snmp's own tools, and what it puts on the wire.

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

// What goes out for a value or an OID that a caller writes, watched at the lab's own agent: exactly what was
// written, or nothing and ZR_ERROR_BAD_DOCUMENT.
class DirectWire : public testing::Test
{
protected:
    struct Case
    {
        const char* pName;
        // The pairs after "access=MIB;", and the value; with parts, the value is the part "V".
        std::string pairs;
        std::string value;
        int32_t status;
        // The varbind's name and value in hex, at the end of the message; empty when nothing may go out.
        std::string wire;
    };

    static std::string Set(const std::string& type)
    {
        return "rtype=SetRequest;oid=" + kSysName + ";type=" + type;
    }

    // The built-in definitions, packed with SNMP version 2c as a user would pack them. Returns the path.
    std::string Version2cDefinitions()
    {
        const std::string folder = m_lab.WriteFile("v2c", "");
        const LabCommandResult pack =
            m_lab.Run({"sh", "-c",
                       R"(rm "$1" && cp -r "$0" "$1" && cd "$1" && )"
                       R"(sed -i 's/"snmpVersion" value="0"/"snmpVersion" value="1"/' ModuleMapping.xml && )"
                       R"("$2" ZRCMDefinitions.xml v2c.bin)",
                       ZRCM_SOURCE_DIR "/definitions", folder, ZRCM_HOST_PACK});
        EXPECT_EQ(pack.status, 0) << pack.errors;
        return folder + "/v2c.bin";
    }

    void Expect(const Handle& handle, const Case& row, bool mime)
    {
        SCOPED_TRACE(row.pName);
        const size_t before = m_printer.Received("snmp").size();
        const std::string kind = row.pairs.starts_with("rtype=SetRequest") ? "Set" : "Get";
        std::string request;
        if (mime) {
            std::string pairs = row.pairs;
            pairs.replace(pairs.find(kSysName), kSysName.size(), "O");
            const std::string group = R"(<Group mimeid="access=MIB;)" + pairs + R"(;value=V"/>)";
            request =
                Package{kind == "Set" ? SetData(group) : GetData(group), {{"O", kSysName}, {"V", row.value}}}
                    .Join();
        } else {
            const std::string group =
                R"(<Group id="access=MIB;)" + row.pairs + R"(">)" + Escaped(row.value) + "</Group>";
            request = kind == "Set" ? SetData(group) : GetData(group);
        }
        EXPECT_EQ(handle.Exchange(request).status, row.status);

        const std::vector<LabDatagram> received = m_printer.Received("snmp");
        if (row.wire.empty()) {
            EXPECT_EQ(received.size(), before);
            return;
        }
        ASSERT_GT(received.size(), before);
        EXPECT_THAT(Hex(received.back().data), testing::EndsWith(row.wire));
    }

    Lab m_lab;
    const LabDevice m_printer = m_lab.AddPrinter("127.0.0.3");
    Stream m_stream;
    const Handle m_handle = m_stream.Open(m_printer.Address());
};

const std::string kSysNameTlv = "06082B06010201010500";

TEST_F(DirectWire, SendsValuesAndOidsAsWrittenOrNotAtAll)
{
    const Case cases[] = {
        {"an OID value whose second arc is 40", Set("oidString"), "1.40", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID value whose second arc is 39", Set("oidString"), "1.39", ZR_OK, kSysNameTlv + "06014F"},
        {"an OID value under arc 3", Set("oidString"), "3.1", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID value under arc 2", Set("oidString"), "2.1", ZR_OK, kSysNameTlv + "060151"},
        {"an OID value of one arc", Set("oidString"), "1", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID value with a trailing dot", Set("oidString"), "1.3.6.", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID value", Set("oidString"), "1.3.6", ZR_OK, kSysNameTlv + "06022B06"},
        {"an OID value with a leading zero", Set("oidString"), "1.3.06", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID value with the largest first subidentifier", Set("oidString"), "2.4294967215", ZR_OK,
         kSysNameTlv + "06058FFFFFFF7F"},
        {"an OID value with a first subidentifier beyond 32 bits", Set("oidString"), "2.4294967216",
         ZR_ERROR_BAD_DOCUMENT, ""},
        {"encoded OID octets as text", Set("oid"), "1.3.6", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address of two numbers", Set("ipAddress"), "10.2", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address with a leading zero", Set("ipAddress"), "01.2.3.4", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address in hex", Set("ipAddress"), "0x1.2.3.4", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address of five numbers", Set("ipAddress"), "1.2.3.4.5", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address with 256", Set("ipAddress"), "256.0.0.1", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address after a blank", Set("ipAddress"), " 1.2.3.4", ZR_ERROR_BAD_DOCUMENT, ""},
        {"no address", Set("ipAddress"), "", ZR_ERROR_BAD_DOCUMENT, ""},
        {"a host name", Set("ipAddress"), "localhost", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address", Set("ipAddress"), "10.0.0.2", ZR_OK, kSysNameTlv + "40040A000002"},
        {"the highest address", Set("ipAddress"), "255.255.255.255", ZR_OK, kSysNameTlv + "4004FFFFFFFF"},
        {"the lowest address", Set("ipAddress"), "0.0.0.0", ZR_OK, kSysNameTlv + "400400000000"},
        {"a Counter64 under version 1", Set("counter64"), "18446744073709551615", ZR_ERROR_BAD_DOCUMENT, ""},
        {"a small Counter64 under version 1", Set("counter64"), "1", ZR_ERROR_BAD_DOCUMENT, ""},
        {"the largest Gauge32", Set("gauge"), "4294967295", ZR_OK, kSysNameTlv + "420500FFFFFFFF"},
        {"a text that reads as a time", Set("octetString"), "12:30", ZR_OK, kSysNameTlv + "04020C1E"},
        {"a type word in capitals", Set("Integer"), "1", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID with a leading zero", "rtype=GetRequest;oid=1.3.06.1", "", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID beyond 32 bits under arc 2", "rtype=GetRequest;oid=2.4294967216", "", ZR_ERROR_BAD_DOCUMENT,
         ""},
        {"an OID with the largest first subidentifier", "rtype=GetRequest;oid=2.4294967215", "", ZR_OK,
         "06058FFFFFFF7F0500"},
        {"an OID", "rtype=GetRequest;oid=" + kSysName, "", ZR_OK, kSysNameTlv + "0500"},
    };
    for (const Case& row : cases)
        Expect(m_handle, row, false);
}

TEST_F(DirectWire, SendsValuesOfPartsAsWrittenOrNotAtAll)
{
    const Case cases[] = {
        {"encoded OID octets", Set("oid"), "\x2B\x06", ZR_OK, kSysNameTlv + "06022B06"},
        {"encoded OID octets with the largest first subidentifier", Set("oid"), "\x8F\xFF\xFF\xFF\x7F", ZR_OK,
         kSysNameTlv + "06058FFFFFFF7F"},
        {"encoded OID octets with a first subidentifier beyond 32 bits", Set("oid"), "\x90\x80\x80\x80\x00"s,
         ZR_ERROR_BAD_DOCUMENT, ""},
        {"encoded OID octets that end unfinished", Set("oid"), "\x2B\x86", ZR_ERROR_BAD_DOCUMENT, ""},
        {"encoded OID octets with a padded subidentifier", Set("oid"), "\x2B\x80\x06", ZR_ERROR_BAD_DOCUMENT,
         ""},
        {"no encoded OID octets", Set("oid"), "", ZR_ERROR_BAD_DOCUMENT, ""},
        {"an OID value as text", Set("oidString"), "1.3.6\0"s, ZR_OK, kSysNameTlv + "06022B06"},
        {"an OID value whose second arc is 40", Set("oidString"), "1.40", ZR_ERROR_BAD_DOCUMENT, ""},
        {"the four octets of an address", Set("ipAddress"), "\x0A\0\0\x02"s, ZR_OK,
         kSysNameTlv + "40040A000002"},
        {"three octets of an address", Set("ipAddress"), "\x0A\0\x02"s, ZR_ERROR_BAD_DOCUMENT, ""},
        {"an address as text", Set("ipAddress"), "10.0.0.2", ZR_ERROR_BAD_DOCUMENT, ""},
    };
    for (const Case& row : cases)
        Expect(m_handle, row, true);
}

TEST_F(DirectWire, SendsACounter64WhereTheVersionHasIt)
{
    const Stream version2c(Version2cDefinitions().c_str());
    const Handle handle = version2c.Open(m_printer.Address());
    const Case cases[] = {
        {"the largest Counter64", Set("counter64"), "18446744073709551615", ZR_OK,
         kSysNameTlv + "460900FFFFFFFFFFFFFFFF"},
        {"a Counter64 beyond 64 bits", Set("counter64"), "18446744073709551616", ZR_ERROR_BAD_DOCUMENT, ""},
    };
    for (const Case& row : cases)
        Expect(handle, row, false);
}

} // namespace
} // namespace zrcm::test
