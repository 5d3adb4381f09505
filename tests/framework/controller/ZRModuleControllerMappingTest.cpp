#include "framework/controller/ZRModuleController.h"

#include "support/Failures.h"
#include "support/Framework.h"
#include "xml/ZRXmlDocument.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::Raises;
using testing::Contains;
using testing::Not;

constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Const name="A" value="common"/>
      <Const name="Early" value="%A%"/>
      <Const name="Late" value="%B%"/>
      <Const name="Bare" value="%%"/>
      <Const name="B" value="first"/>
      <Const name="B" value="second"/>
      <Module name="Fake">
        <Const name="A" value="module"/>
        <Instance name="InModule" module="Fake"/>
      </Module>
      <Module name="Unknown"><Const name="A" value="skipped"/></Module>
      <Instance name="F" module="Fake" method="Go">
        <Const name="A" value="instance"/>
        <Instance name="G" module="Fake" method=""><Instance name="H" module="Fake" methodRecv="Recv"/></Instance>
        <Instance name="Lost" module="Unknown"><Instance name="Too" module="Fake"/></Instance>
        <Instance name="Moduleless"/>
      </Instance>
      <Instance module="Fake"/>
    </ModuleMapping>)";

class Mapping : public testing::Test
{
protected:
    void SetUp() override { framework.Load({kMapping}); }

    test::Framework framework;
    CZRCMApi& api = framework.api;
};

TEST_F(Mapping, KeysDefinitionsByPathAndDefaultsTheirMethods)
{
    const std::array<const char*, 3> definitions[] = {
        {"F", "Go", "Go"}, {"F.G", "F.G", "F.G"}, {"F.G.H", "F.G.H", "Recv"}, {"1", "1", "1"}};
    for (const auto& [key, method, methodRecv] : definitions) {
        const CZRModInstanceInfo* pInfo = framework.Controller().FindInstanceInfo(key);
        ASSERT_NE(pInfo, nullptr) << key;
        EXPECT_EQ(pInfo->GetMethod(), method);
        EXPECT_EQ(pInfo->GetMethodRecv(), methodRecv);
    }
    for (const char* key : {"InModule", "F.Lost", "F.Lost.Too", "F.Moduleless"})
        EXPECT_EQ(framework.Controller().FindInstanceInfo(key), nullptr) << key;
}

TEST_F(Mapping, ADefinitionReadDirectlyNeedsAModule)
{
    CZRXmlDocument document;
    document.LoadText("<Instance name='F'/>");
    EXPECT_EQ(test::FailureText([&] { CZRModInstanceInfo().Load(*document.GetDocumentElement()); }),
              "EZRDefineFormatException: Tag name=Instance: Attribute name=module");
}

TEST_F(Mapping, FindsAConstantInTheMostSpecificScope)
{
    const std::array<const char*, 4> cases[] = {
        {"A", "", "", "common"},      {"A", "Fake", "", "module"},    {"A", "Fake", "F", "instance"},
        {"A", "", "F.G", "module"},   {"A", "", "Nowhere", "common"}, {"A", "Unknown", "", "common"},
        {"B", "Fake", "F", "second"}, {"Early", "", "", "common"},    {"Late", "", "", "%B%"},
        {"Bare", "", "", "%%"},
    };
    for (const auto& [name, module, instance, value] : cases)
        EXPECT_EQ(api.GetConst(name, module, instance), value) << name << ' ' << module << ' ' << instance;
    EXPECT_FALSE(framework.Controller().GetConst("Absent"));
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { api.GetConst(""); }));
}

TEST_F(Mapping, RunTimeConstantsCoverOnlyTheirOwnScope)
{
    api.SetConst("A", "set");
    api.SetConst("A", "set for G", "Ignored", "F.G");
    EXPECT_EQ(api.GetConst("A"), "set");
    EXPECT_EQ(api.GetConst("A", "Fake"), "module");
    EXPECT_EQ(api.GetConst("A", "Fake", "F.G"), "set for G");

    api.SetConst("A", std::nullopt);
    EXPECT_EQ(api.GetConst("A"), "common");
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { api.SetConst("", "1"); }));
}

TEST_F(Mapping, MakesNoInstanceOfWhatIsDisabled)
{
    for (const char* name : {"G", "F.G"}) {
        api.EnableFunction(name, false);
        framework.Run("F");
        api.EnableFunction(name, true);
    }
    EXPECT_THAT(framework.fake.Events(), Not(Contains("create F.G")));
    framework.Run("F");
    EXPECT_THAT(framework.fake.Events(), Contains("create F.G.H"));

    api.EnableModule("Fake", false);
    EXPECT_EQ(framework.Controller().CreateModuleInstance(nullptr, "F"), nullptr);
    EXPECT_EQ(test::FailureText([&] { framework.Start("F"); }), "EZRNotExistException: Name=F");
}

TEST_F(Mapping, AddsUpPacketCountsOverAFunction)
{
    framework.fake.packetCount = 2;
    EXPECT_EQ(api.GetPacketCount("F", "List"), 6U);
    EXPECT_EQ(api.GetPacketCount("F.G", "List"), 0U);
}

} // namespace
} // namespace zrcm
