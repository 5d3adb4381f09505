#include "framework/controller/ZRModuleController.h"

#include "foundation/stream/ZRFileStream.h"
#include "foundation/stream/ZRMemoryStream.h"
#include "support/Failures.h"
#include "support/Framework.h"
#include "xml/ZRXmlDocument.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::Raises;
using testing::ElementsAre;

// Notes what the controller does with it.
class LoggedModule final : public CZRModule
{
public:
    LoggedModule(std::string label, std::vector<std::string>& log) : m_label(std::move(label)), m_log(log) {}
    ~LoggedModule() override { m_log.push_back("delete " + m_label); }

private:
    void onInitialize(CZRModuleParamCollection& params) override
    {
        EXPECT_NE(params.GetController()->GetDefineNode("ModuleMapping"), nullptr);
        m_log.push_back("initialize " + m_label);
    }

    void onTerminate(CZRModuleParamCollection& /*params*/) override
    {
        m_log.push_back("terminate " + m_label);
        if (m_label == "bad")
            ZRRaise<EZRInvalidCallException>("test");
    }

    std::unique_ptr<IZRModInstanceIF> onNew() override { return nullptr; }

    std::string m_label;
    std::vector<std::string>& m_log;
};

class Controller : public testing::Test
{
protected:
    static void WriteFile(std::string_view path, std::string_view text)
    {
        CZRFileStream file(path);
        file.Open(ZR_OPEN_WRITE);
        file.WriteText(text);
    }

    // Writes NAME.xml, a mapping whose constant "source" is NAME, and a list file NAME.list that names it.
    static void WriteDefinitions(const std::string& name)
    {
        WriteFile(name + ".xml",
                  "<ModuleMapping><Const name='source' value='" + name + "'/></ModuleMapping>");
        WriteFile(name + ".list", "<Files><File name='" + name + ".xml'/></Files>");
    }

    static void Pack(const std::string& name, IZRStream& container)
    {
        WriteDefinitions(name);
        CZRDefineLoader loader;
        loader.LoadXmlFile(name + ".xml");
        loader.SaveBinary(container);
    }

    static void NoModules(CZRCMApi& /*api*/) {}
    std::unique_ptr<CZRModule> Module(const char* label)
    {
        return std::make_unique<LoggedModule>(label, log);
    }

    std::vector<std::string> log;
};

TEST_F(Controller, TakesTheFirstSourceThatIsConfigured)
{
    CZRMemoryStream data;
    Pack("data", data);
    CZRFileStream file("file.bin");
    Pack("file", file);
    WriteDefinitions("list");

    CZRCMApi api;
    CZRCMApiConfig config;
    const auto reload = [&] {
        api.Terminate();
        api.Initialize(&config, nullptr, NoModules);
        return api.GetConst("source");
    };
    EXPECT_EQ(reload(), "");
    config.SetListFileName("list.list");
    EXPECT_EQ(reload(), "list");
    config.SetFilePath("file.bin");
    EXPECT_EQ(reload(), "file");
    config.SetBinaryData(data.GetBytes());
    EXPECT_EQ(reload(), "data");

    config.SetBinaryData({});
    api.Initialize(&config, nullptr, NoModules);
    EXPECT_EQ(api.GetConst("source"), "data");
}

TEST_F(Controller, InitialisesAModuleOnceWhenTheMappingNamesIt)
{
    {
        test::Framework framework;
        framework.Add("B", Module("b"))
            .Add("A", Module("old"))
            .Add("A", Module("a"))
            .Add("", Module("nameless"));
        framework.Load(
            {R"(<ModuleMapping><Module name="B"/><Instance name="F" module="B"/></ModuleMapping>)"});
        EXPECT_THAT(log, ElementsAre("terminate old", "delete old", "delete nameless", "initialize b"));
        EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { framework.Run("F"); }));
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("terminate a", "delete a", "terminate b", "delete b"));
}

TEST_F(Controller, TerminateDropsEverythingDespiteAFailingModule)
{
    test::Framework framework;
    framework.Add("A", Module("bad")).Add("B", Module("b"));
    framework.Load({R"(<PropertyRoot><Property name="P"/></PropertyRoot>)",
                    R"(<ModuleMapping><Instance name="F" module="Fake"/></ModuleMapping>)"});
    framework.api.SetConst("A", "1");
    framework.api.PostCallbackUser(std::make_unique<CZRCallbackInfo>());

    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { framework.api.Terminate(); }));
    EXPECT_THAT(log, ElementsAre("terminate bad", "delete bad", "terminate b", "delete b"));
    EXPECT_FALSE(framework.api.DispatchCallback(0));
    EXPECT_EQ(framework.api.GetConst("A"), "");
    EXPECT_EQ(framework.Text("P"), "<missing>");
    EXPECT_TRUE(Raises<EZRNotExistException>([&] { framework.Run("F"); }));
}

TEST_F(Controller, StartsAfreshAfterAFailedInitialize)
{
    test::Framework framework;
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] {
        framework.Load({R"(
            <ModuleMapping>
              <Const name="stale" value="1"/><Instance name="F" module="Fake"/><Instance name="F" module="Fake"/>
            </ModuleMapping>)"});
    }));

    framework.Add("Fake", framework.fake.MakeModule());
    framework.Load({R"(<ModuleMapping><Instance name="F" module="Fake"/></ModuleMapping>)"});
    EXPECT_EQ(framework.api.GetConst("stale"), "");
    EXPECT_EQ(test::FailureText([&] { framework.Run("F"); }), "");
}

TEST_F(Controller, AdoptsEachConfiguredFactoryOnItsOwn)
{
    static int deletions;
    deletions = 0;
    CZRCMApiConfig config;
    config.SetTargetListFunctions({.create = [](CZRCMApi*) -> CZRTargetList* { return nullptr; }});
    config.SetPropertyFunctions({.destroy = [](CZRCMApi*, CZRProperty* pProperty) {
        ++deletions;
        delete pProperty;
    }});
    {
        CZRCMApi api;
        api.Initialize(&config, nullptr, NoModules);
        EXPECT_TRUE(Raises<EZRMemoryAllocException>([&] { api.CreateTargetList(); }));
        api.CreateTarget()->GetProperties().GetProperty("A.B", true);
        EXPECT_EQ(deletions, 3);

        api.GetOptions().CreateChild("option");
        EXPECT_EQ(api.GetOptions().GetChildCount(), 1U);
    }
    EXPECT_EQ(deletions, 5);
}

} // namespace
} // namespace zrcm
