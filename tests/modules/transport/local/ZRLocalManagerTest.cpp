#include "foundation/stream/ZRMemoryStream.h"
#include "foundation/stream/ZRStreamOpener.h"
#include "framework/definitions/ZRDefineFormatException.h"
#include "modules/transport/Hex.h"
#include "modules/transport/local/ZRMDLocalManager.h"
#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Instance name="Shared" module="ZRMDLocal" method="Operation">
        <Const name="share" value="true"/>
        <Const name="retry" value="3"/>
        <Instance name="Service" module="Service"/>
      </Instance>
      <Instance name="Parent" module="Fake"><Instance name="Local" module="ZRMDLocal"/></Instance>
      <Instance name="Idle" module="ZRMDLocal" method="Request"><Instance name="Service" module="Service"/></Instance>
      <Instance name="Odd" module="ZRMDLocal" method="Send"/>
    </ModuleMapping>)";

constexpr std::string_view kLocal = R"(
    <Local>
      <CommandList name="Ask">
        <Function operationName="A"/><Function operationName="B"/>
        <Operation execOperation="Ask"/><Operation execOperation="Passed over"/>
      </CommandList>
      <CommandList name="Dangling"><Operation execOperation="Nothing"/></CommandList>
      <commandlist/>
      <CommandFormat name="Ask" function="QBSendRecv" propertyPath="Unused">
        <SendDataFormat result="5"><Field name="F" type="Byte" propertyPath="Question"/></SendDataFormat>
        <SendDataFormat><Field name="F" type="UShort" propertyPath="Question"/></SendDataFormat>
        <RecvDataFormat result="1">
          <Field name="F" type="Integer" propertyPath="One"/><Field name="F" type="VarString" propertyPath="Text"/>
        </RecvDataFormat>
        <RecvDataFormat result="2" default="true"><Field name="F" type="Integer" propertyPath="Other"/></RecvDataFormat>
        <RecvDataFormat result="0"><Field name="F" type="Integer" propertyPath="Zero"/></RecvDataFormat>
      </CommandFormat>
    </Local>)";

// What the sharing computer does and has seen.
struct Sharing
{
    int32_t timeouts = 0;
    ZRBytes reply;
    std::vector<std::string> calls;
};

// Takes the place of the web service, and like it has a memory stream for each direction.
class Service final : public IZRModInstanceIF
{
public:
    explicit Service(Sharing& sharing) : m_sharing(sharing) {}

    IZRStream& GetSendStream() override { return m_send; }
    IZRStream& GetRecvStream() override { return m_recv; }

    void CallMethod(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& params) override
    {
        CZRString call = params.GetMethodName();
        for (const char* pName : {"packetListName", "targetInfoProtocol", "commandInfo"})
            call += " " + std::string(params.Find(pName)->ToString());
        m_sharing.calls.push_back(std::string(call) + " " + Hex(m_send.GetBytes()));
        if (m_sharing.timeouts-- > 0)
            ZRRaise<EZRTimeoutException>("test");

        const CZRStreamOpener opener(m_recv, ZR_OPEN_WRITE);
        if (!m_sharing.reply.empty())
            m_recv.Write(m_sharing.reply);
    }

private:
    Sharing& m_sharing;
    CZRMemoryStream m_send;
    CZRMemoryStream m_recv;
};

class ServiceModule final : public CZRModule
{
public:
    explicit ServiceModule(Sharing& sharing) : m_sharing(sharing) {}

private:
    std::unique_ptr<IZRModInstanceIF> onNew() override { return std::make_unique<Service>(m_sharing); }

    Sharing& m_sharing;
};

class LocalManager : public testing::Test
{
protected:
    LocalManager()
    {
        framework.Add<CZRMDLocalManager>("ZRMDLocal")
            .Add("Service", std::make_unique<ServiceModule>(sharing));
        framework.Load({kMapping, kLocal});
        framework.Set("Question", CZRVariant(258));
    }

    std::vector<std::string> Reports()
    {
        std::vector<std::string> texts;
        for (const Report& report : framework.PendingReports()) {
            const std::string progress = std::string(report.info.GetEventCode()) + " " +
                                         std::to_string(report.info.GetProgressValue());
            texts.push_back(report.info.GetKind() == ZRCallbackKind::Done ? "done" : progress);
        }
        return texts;
    }

    Sharing sharing;
    Framework framework;
};

TEST_F(LocalManager, SendsTheCommandToTheSharingComputerAndReadsALongReplyWhole)
{
    sharing.reply = FromHex("00 00 00 01 13 88");
    sharing.reply.resize(sharing.reply.size() + 5000, 'x');
    framework.Run("Shared", "Ask");
    EXPECT_THAT(sharing.calls, ElementsAre("Request TransferWithDataForLocal Local Ask 01 02"));
    EXPECT_EQ(framework.Text("Text"), std::string(5000, 'x'));
}

TEST_F(LocalManager, TheResultChoosesTheLayoutAndIsNotJudged)
{
    for (const char* pReply : {"00 00 00 00", "00 00 00 01", "FF FF FF F9", ""}) {
        sharing.reply = FromHex(pReply);
        framework.Run("Shared", "Ask");
    }
    EXPECT_EQ(framework.Text("Zero"), "0");
    EXPECT_EQ(framework.Text("One"), "1");
    EXPECT_EQ(framework.Text("Other"), "-7");

    sharing.reply = FromHex("00 00 01");
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { framework.Run("Shared", "Ask"); }));
}

TEST_F(LocalManager, RepeatsTheSameCommandAfterATimeout)
{
    sharing = {.timeouts = 2, .reply = FromHex("00 00 00 01")};
    framework.Run("Shared", "Ask");
    EXPECT_EQ(sharing.calls, std::vector(3, sharing.calls.at(0)));
    EXPECT_EQ(framework.Text("One"), "1");

    for (const auto& [retry, attempts] : {std::pair(2, 2U), {0, 1U}, {-1, 1U}}) {
        sharing = {.timeouts = 2};
        framework.params.GetParam("retry", true)->SetInt(retry);
        EXPECT_TRUE(Raises<EZRTimeoutException>([&] { framework.Run("Shared", "Ask"); }));
        EXPECT_EQ(sharing.calls.size(), attempts);
    }
}

TEST_F(LocalManager, ReportsProgressButTheEndOnlyAsTheTopInstance)
{
    std::vector<std::string> expected = {"EVENT_START_PACKETLIST 1", "EVENT_DONE_ONE_PACKET 1",
                                         "EVENT_END_PACKETLIST 1"};
    framework.fake.onCall = [](CZRModuleInstance& parent) {
        parent.PrepareFirstChild()->CallMethod("Operation");
    };
    const ZRInstancePtr asChild = framework.Start("Parent", "Ask");
    EXPECT_EQ(Reports(), expected);

    expected.emplace_back("done");
    for (const char* pList : {"Ask", "Dangling"}) {
        const ZRInstancePtr asTop = framework.Start("Shared", pList);
        EXPECT_EQ(Reports(), expected) << pList;
    }
}

TEST_F(LocalManager, DoesNothingForAnUnknownListOrARequest)
{
    const ZRInstancePtr calls[] = {framework.Start("Shared", "ask"), framework.Start("Odd", "ask"),
                                   framework.Start("Idle", "Ask")};
    EXPECT_THAT(sharing.calls, ElementsAre());
    EXPECT_THAT(Reports(), ElementsAre());
    EXPECT_EQ(FailureText([&] { framework.Run("Odd", "Ask"); }), "EZRUnsupportedException: Method Name=Send");
}

TEST_F(LocalManager, CountsFunctionsAsPackets)
{
    EXPECT_EQ(framework.Controller().GetPacketCount("Shared", "Ask"), 2U);
    EXPECT_EQ(framework.Controller().GetPacketCount("Shared", "Dangling"), 0U);
    EXPECT_EQ(framework.Controller().GetPacketCount("Shared", "Unknown"), 0U);
}

TEST(LocalDefinitions, AFaultNamesItsElementAndAttribute)
{
    const auto inList = [](const std::string& entries) {
        return "<CommandList name='L'>" + entries + "</CommandList>";
    };
    const auto field = [](const std::string& attributes) {
        return "<CommandFormat name='F' propertyPath='P' function='X'><RecvDataFormat><Field " + attributes +
               "/></RecvDataFormat></CommandFormat>";
    };
    const struct
    {
        std::string content;
        std::string element;
        std::string_view attribute;
    } kCases[] = {
        {"<KeyProperty propertyPath='P'/>", "KeyProperty", "name"},
        {"<KeyProperty name='K' propertyPath=''/>", "KeyProperty", "propertyPath"},
        {inList("") + inList(""), "CommandList", "name"},
        {inList("<Function/>"), "Function", "operationName"},
        {inList("<Function operationName='A'/><Function operationName='A'/>"), "Function", "operationName"},
        {inList("<Operation execOperation='X'/><Operation execOperation='Y'/><Operation execOperation='X'/>"),
         "Operation", "execOperation"},
        {"<CommandFormat/>", "CommandFormat", "name"},
        {"<CommandFormat name='F' function='X'/>", "CommandFormat", "propertyPath"},
        {"<CommandFormat name='F' propertyPath='P'/>", "CommandFormat", "function"},
        {field("propertyPath='P' type='Byte'"), "Field", "name"},
        {field("name='N' propertyPath='.P' type='Byte'"), "Field", "propertyPath"},
        {field("name='N' propertyPath='P' type='Short'"), "Field", "type"},
        {field("name='N' propertyPath='P' type='OctetString'"), "Field", "size"},
        {field("name='N' propertyPath='P' type='Byte' size='-1'"), "Field", "size"},
    };
    for (const auto& [content, element, attribute] : kCases) {
        const ZRFailure failure = ZRTry("test", [&] {
            Framework()
                .Add<CZRMDLocalManager>("ZRMDLocal")
                .Load({kMapping, "<Local>" + content + "</Local>"});
        });
        const auto* pFault = ZRAs<EZRDefineFormatException>(failure);
        ASSERT_TRUE(pFault) << content;
        EXPECT_THAT(pFault->GetTagName().GetBuffer(), testing::StartsWith("<" + element)) << content;
        EXPECT_EQ(pFault->GetAttributeName().View(), attribute) << content;
    }
}

TEST(LocalDefinitions, MayBeAbsent)
{
    Framework framework;
    framework.Add<CZRMDLocalManager>("ZRMDLocal").Load({kMapping});
    EXPECT_EQ(FailureText([&] { framework.Run("Odd", "Ask"); }), "");
}

} // namespace
} // namespace zrcm
