#include "modules/discovery/ScriptedDevice.h"
#include "support/Failures.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::SLPReply;
using test::ToHex;
using testing::ElementsAre;
using testing::HasSubstr;
using Status = ZRCM_PACKET_STATUS;

constexpr const char* kTimeout = "EZRTimeoutException";

constexpr std::string_view kDefinitions = R"(
    <PacketList name="List"><AttrRqst name="Undefined"/><AttrRqst name="Tagged"/></PacketList>
    <PacketList name="Bare"><AttrRqst name="Bare"/></PacketList>
    <PacketList name="Both"><AttrRqst name="Bare"/><AttrRqst name="Tagged"/></PacketList>
    <AttrRqst name="Tagged" serviceURL="u:x" macPath="MAC"><Tag name="a"/><Tag/><Other name="b"/></AttrRqst>
    <AttrRqst name="Bare" serviceURL="u:x" language="de-CH"/>
    <AttrRply>
      <Attr name="int" type="String" propertyPath="Replaced"/>
      <Attr name="bool" type="Boolean" propertyPath="Value"/>
      <Attr name="text" type="String" propertyPath="Value"/>
      <Attr name="opaque" type="Opaque" propertyPath="Value"/>
    </AttrRply>
    <AttrRply>
      <Attr name="int" type="Integer" propertyPath="Value"/>
      <Attr name="le" type="HexUInt32LE" propertyPath="Value"/>
      <Attr name="be" type="HexUInt32BE" propertyPath="Value"/>
      <Attr name="odd" type="string" propertyPath="Value"/>
    </AttrRply>)";

// The request "Bare" without its tags, and the tags of one subnet.
constexpr size_t kBareSize = 39;
constexpr std::string_view kSubnetTags =
    "{x-32473-p-nd:ipmask|10.1.0.0,255.255.0.0},{x-32473-p-nd:ip:v4:mask|10.1.0.0,255.255.0.0}";

class Agent : public test::ScriptedDevice
{
public:
    explicit Agent(size_t packetSize = 0)
        : ScriptedDevice("<SLP PacketSize='" + std::to_string(packetSize) + "'>" + std::string(kDefinitions) +
                         "</SLP>")
    {}

    void AnswerWith(const std::string& attributes, const std::function<void(ZRBytes&)>& spoil = {})
    {
        fake.onWrite = [=, this](ZRBytesView request) {
            ZRBytes reply = SLPReply(request, attributes);
            if (spoil)
                spoil(reply);
            fake.QueueReply(reply);
        };
    }

    std::string LastRequest() const { return std::string(ZRAsText(fake.Writes().back().bytes)); }
};

TEST(SLP, SendsAnAttributeRequestWithANewXIDEachTime)
{
    Agent agent;
    EXPECT_EQ(agent.Call("AttrRqst"), "");
    const ZRBytes first = agent.fake.Writes().at(0).bytes;
    const ZRBytesView xid = ZRBytesView(first).subspan(10, 2);
    EXPECT_EQ(first, test::FromHex("02 06 000027 2000 000000" + ToHex(xid) +
                                   "0002 656E  0000  0003 753A78  0007 44454641554C54  0003 612C62  0000"));

    agent.Set("MAC", CZRVariant("00:11:22:33:44:55"));
    EXPECT_EQ(agent.Call("AttrRqst"), "");
    EXPECT_THAT(agent.LastRequest(), HasSubstr("{x-32473-p-nd:mac|00:11:22:33:44:55},a,b"));
    EXPECT_EQ(agent.fake.Writes().at(1).bytes[11], static_cast<uint8_t>(xid[1] + 1));

    EXPECT_EQ(agent.Call("Request", "Unknown"), "");
    EXPECT_EQ(agent.Call("Send"), "EZRUnsupportedException");
    EXPECT_EQ(agent.fake.Writes().size(), 2U);
    EXPECT_EQ(agent.api.GetPacketCount("Request", "List"), 2U);
}

TEST(SLP, FillsARequestWithSubnetsToTheLastByte)
{
    const auto send = [](Agent& agent, size_t subnets) {
        agent.api.SetConst("useSubnet", "true");
        agent.api.GetSubnetInfoList().Replace(std::vector(subnets, CZRSubnetInfo("10.1.0.0", "255.255.0.0")));
        return test::FailureText([&] { agent.Run("AttrRqst", "Bare"); });
    };

    Agent exact(kBareSize + kSubnetTags.size());
    EXPECT_EQ(send(exact, 0), "");
    EXPECT_EQ(send(exact, 2), "");
    EXPECT_EQ(exact.fake.Writes().size(), 2U);
    EXPECT_EQ(exact.LastRequest().substr(kBareSize - 2), std::string(kSubnetTags) + std::string(2, '\0'));

    Agent tooSmall(kBareSize + kSubnetTags.size() - 1);
    EXPECT_THAT(send(tooSmall, 1), testing::AllOf(HasSubstr("EZRErrorResultException"), HasSubstr("SLP")));
    EXPECT_TRUE(tooSmall.fake.Writes().empty());
}

TEST(SLP, StoresTheFirstValueOfEachAttributeByItsType)
{
    const std::pair<std::string, std::string> cases[] = {
        {"(bool=TRUE,false)", "bool true"},
        {"(bool=1)", "bool false"},
        {"(int=-5),(int=2)", "long -5"},
        {"(int=five)", "long 0"},
        {"keyword,(other=1),(int=,2)", "long 0"},
        {R"((text=a\2Cb\c3\A9))", "text a,b\xC3\xA9"},
        {R"((text=a\))", "empty"},
        {R"((text=a\2G))", "empty"},
        {R"((opaque=\FF\01\00))", "bytes 0100"},
        {R"((opaque=\FF))", "bytes "},
        {R"((opaque=\FE\01))", "empty"},
        {R"((opaque=\FFabc))", "empty"},
        {"(le=0x0102)", "ulong 513"},
        {"(be=102)", "ulong 16908288"},
        {"(odd=1)", "empty"},
        {"(Int=1)", "<missing>"},
        {std::string("(int=1)\0,junk", 13), "long 1"},
    };
    for (const auto& [attributes, value] : cases) {
        Agent agent;
        agent.AnswerWith(attributes);
        EXPECT_EQ(agent.Call(), "") << attributes;
        EXPECT_EQ(agent.Value("Value"), value) << attributes;
    }
}

TEST(SLP, RejectsAMalformedAttributeListWhole)
{
    Agent agent;
    for (const char* pList : {"", "(int=1),keyword", "(int=1),", "(int=1),(a_b=1)", "(int=1),(a\tb=1)",
                              "(int=)", "(int=1,)", "(int=1", "(int)", "((int=1)"}) {
        agent.AnswerWith(pList);
        EXPECT_EQ(agent.Call(), kTimeout) << pList;
    }
    EXPECT_EQ(agent.Value("Value"), "<missing>");
}

TEST(SLP, ChecksEveryFieldOfAReply)
{
    // The reply has 28 bytes.
    const struct
    {
        const char* pName;
        size_t offset;
        uint8_t flippedBits;
        bool accepted = false;
    } cases[] = {
        {"version", 0, 3},         {"function", 1, 1},
        {"length", 4, 1},          {"overflow", 5, 0x80},
        {"fresh", 5, 0x40, true},  {"reserved flag", 5, 0x10},
        {"reserved byte", 6, 1},   {"extension at the end", 9, 28, true},
        {"far extension", 9, 29},  {"XID", 10, 1},
        {"long language", 12, 1},  {"upper-case language", 14, 0x20, true},
        {"other language", 15, 1}, {"error", 17, 1},
        {"long list", 18, 1},      {"short list", 19, 1},
        {"authenticated", 27, 1},
    };
    Agent agent;
    for (const auto& [pName, offset, flippedBits, accepted] : cases) {
        agent.AnswerWith("(int=1)", [&](ZRBytes& reply) { reply.at(offset) ^= flippedBits; });
        EXPECT_EQ(agent.Call(), accepted ? "" : kTimeout) << pName;
        EXPECT_EQ(agent.fake.Statuses().back(), accepted ? Status::Accepted : Status::Unrelated) << pName;
    }

    // Only the count of authentication blocks may be missing, even if the length field agrees.
    for (uint8_t size = 0; size <= 29; ++size) {
        agent.AnswerWith("(int=1)", [&](ZRBytes& reply) {
            reply[4] = size;
            reply.resize(size);
        });
        EXPECT_EQ(agent.Call(), size == 27 || size == 28 ? "" : kTimeout) << int{size};
    }
}

TEST(SLP, WaitsOnlyForTheAnswerToItsLastRequest)
{
    Agent agent;
    agent.fake.onWrite = [&](ZRBytesView request) {
        agent.fake.QueueReply(SLPReply(request, "(int=" + std::to_string(agent.fake.Writes().size()) + ")"));
    };
    EXPECT_EQ(agent.Call("Request", "Both"), "");
    EXPECT_EQ(agent.Text("Value"), "2");

    // Another instance has asked nothing.
    agent.api.SetConst("retry", "3");
    agent.fake.QueueReply(SLPReply(ZRBytes(14), "(int=3)"));
    EXPECT_EQ(agent.Call("AttrRply"), kTimeout);
    EXPECT_THAT(agent.fake.Statuses(), ElementsAre(Status::Unrelated, Status::Accepted, Status::Unrelated));
    EXPECT_EQ(agent.fake.Reads().size(), 2U + 1 + 3);
}

TEST(SLP, NamesTheAttributeThatADefinitionLacks)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<PacketList/>", "name"},
        {"<PacketList name='L'/><PacketList name='L'/>", "name"},
        {"<PacketList name='L'><AttrRqst/></PacketList>", "name"},
        {"<AttrRqst name='R'/>", "serviceURL"},
        {"<AttrRqst name='R' serviceURL='u'/><AttrRqst name='R' serviceURL='u'/>", "name"},
        {"<AttrRply><Attr name='a' type='String'/></AttrRply>", "propertyPath"},
        {"<AttrRply><Attr name='a' propertyPath='A'/></AttrRply>", "type"},
    };
    for (const auto& [elements, attribute] : cases) {
        const std::string failure =
            test::FailureText([&] { test::ScriptedDevice("<SLP>" + elements + "</SLP>").Run("Request"); });
        EXPECT_THAT(failure, testing::StartsWith("EZRDefineFormatException")) << elements;
        EXPECT_THAT(failure, testing::EndsWith(attribute)) << elements;
    }
}

} // namespace
} // namespace zrcm
