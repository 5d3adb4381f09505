/*
 * Checks how scripts run around the calls of a module tree and what they can reach from there:
 * constants, parameters, child instances and the properties of the target. One mapping and one set
 * of scripts serve all tests, and the Fake module logs each step as an event, so the order of
 * scripts and calls can be read back. Conditions are evaluated on trees that were built without
 * starting F. The last test skips the script engine and calls the extension directly to see the
 * error code of each refusal.
 */
#include "framework/controller/ZRCMScriptExtend.h"

#include "script/ZRScriptException.h"
#include "script/ZRScriptParams.h"
#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using testing::Contains;
using testing::ElementsAre;

// "where" is defined at three levels to show which one answers. Without a scope the common value
// is found, "F" finds its own "top", and "F.G", which has none, falls back to its module, which
// gives "common,top,module". The end script of G names no existing function, and the call has to
// go on regardless.
constexpr std::string_view kMapping = R"(
    <ModuleMapping>
      <Const name="where" value="common"/>
      <Module name="Fake"><Const name="where" value="module"/></Module>
      <Instance name="F" module="Fake" method="Go" onStartMethod="Start" onEndMethod="End">
        <Const name="where" value="top"/>
        <Instance name="G" module="Fake" onStartMethod="StartChild" onEndMethod="Missing">
          <Instance name="H" module="Fake"/>
        </Instance>
      </Instance>
      <Instance name="Loop" module="Fake" onStartMethod="Again" onEndMethod="Again"/>
    </ModuleMapping>)";

// Start passes its result to G as a parameter, and G's own start script uses that text as the
// method name for H. Start returns false, yet F is still called: the result of a start script does
// not prevent the call. The scripts reach the target's properties under the name Prooerties,
// spelled just so.
constexpr std::string_view kScripts = R"(
    bool Start()
    {
        string scopes;
        scopes = GetConst("where") + "," + GetConst("where", "F") + "," + GetConst("where", "F.G");
        G.SetParameter("scopes", scopes);
        G.CallMethod("Open");
        return false;
    }
    void StartChild() { H.CallMethod(GetParameter("scopes")); }
    void End() { SetConst("ended", 1, "", "Fake"); }
    void Again() { CallMethod("Again"); }

    bool Is65(long code) { return code == 65; }
    bool Increment() { Prooerties.A.B = Prooerties.A.B + 1; return true; }
    bool Remember() { SetParameter("kept", Prooerties.A.B); return true; }
    bool Overwrite(object property) { G.CallMethod("Remove"); property = 9; return true; }
    bool WriteLate() { return Overwrite(Prooerties.A.B); }
)";

class ScriptExtend : public testing::Test
{
protected:
    void SetUp() override { framework.Load({kMapping}, kScripts); }

    // Creates the tree without calling F, so neither its start nor its end script runs. The target
    // may be null.
    ZRInstancePtr Build(CZRTarget* pTarget)
    {
        return framework.Controller().CreateModuleInstance(pTarget, "F");
    }

    test::Framework framework;
};

TEST_F(ScriptExtend, ScriptsDriveATreeAroundItsCall)
{
    const ZRInstancePtr top = framework.Start("F");
    // Calls are logged from the inside out: Start calls G, whose start script calls H first, then
    // G's own "Open" goes through, and F's "Go" comes last.
    EXPECT_THAT(framework.fake.Events(),
                ElementsAre("create F", "create F.G", "create F.G.H", "call F.G.H common,top,module",
                            "call F.G Open", "call F Go"));
    // End stored the value for the module Fake alone, so the lookup without a module finds
    // nothing.
    EXPECT_EQ(framework.api.GetConst("ended", "Fake"), "1");
    EXPECT_EQ(framework.api.GetConst("ended"), "");
    // The script's variable is gone by now.
    EXPECT_EQ(top->GetFirstChild()->GetParams().Find("scopes")->GetString(), "common,top,module");
}

TEST_F(ScriptExtend, AFailingCallSkipsTheEndScript)
{
    framework.fake.onCall = [](CZRModuleInstance&) { ZRRaise<EZRTimeoutException>("test"); };
    EXPECT_TRUE(test::Raises<EZRTimeoutException>([&] { framework.Run("F"); }));
    EXPECT_THAT(framework.fake.Events(), Contains("call F Go"));
    // End would have set this constant, so the empty text shows that it did not run.
    EXPECT_EQ(framework.api.GetConst("ended", "Fake"), "");
}

TEST_F(ScriptExtend, EndlessRecursionIsCutOff)
{
    // The start script calls its own instance, which runs the start script again. The run has to
    // come back by itself and still tear the instance down.
    framework.Run("Loop");
    EXPECT_EQ(framework.fake.Events().back(), "destroy Loop");

    // The scripts of F must work again afterwards, so the depth reached by the loop has to be
    // wound back completely.
    framework.Run("F");
    EXPECT_EQ(framework.api.GetConst("ended", "Fake"), "1");
}

TEST_F(ScriptExtend, ConditionIsFalseUnlessAScriptSaysTrueOrNoneIsNamed)
{
    const ZRInstancePtr top = Build(nullptr);
    EXPECT_TRUE(top->EvaluateCondition(""));
    EXPECT_FALSE(top->EvaluateCondition("Missing"));
    // Increment needs a target and there is none. The failure counts as false and is not passed on
    // to the caller.
    EXPECT_FALSE(top->EvaluateCondition("Increment"));

    CZRScriptParams arguments;
    arguments.AddNew()->SetLong(65);
    EXPECT_TRUE(top->EvaluateCondition("Is65", &arguments));
    arguments.GetAt(0)->SetLong(64);
    EXPECT_FALSE(top->EvaluateCondition("Is65", &arguments));
}

TEST_F(ScriptExtend, ReachesPropertiesButCreatesNone)
{
    const ZRInstancePtr top = Build(&framework.Target());
    // A.B does not exist yet, so the script fails, and its attempt to write must not leave a new
    // property A behind.
    EXPECT_FALSE(top->EvaluateCondition("Increment"));
    EXPECT_EQ(framework.Text("A"), "<missing>");

    framework.Set("A.B", CZRVariant(1));
    EXPECT_TRUE(top->EvaluateCondition("Remember"));
    EXPECT_TRUE(top->EvaluateCondition("Increment"));
    EXPECT_EQ(framework.Text("A.B"), "2");
    // Remember ran while A.B was 1 and Increment then made it 2. The parameter still says 1, so it
    // holds a copy and not the property.
    EXPECT_EQ(top->GetParams().Find("kept")->GetInt(), 1);
}

TEST_F(ScriptExtend, SurvivesAPropertyRemovedDuringTheRun)
{
    framework.Set("A.B", CZRVariant(1));
    // Runs while Overwrite holds A.B as its argument, so the assignment of 9 that follows meets a
    // property already removed. It must neither fail badly nor bring A back.
    framework.fake.onCall = [&](CZRModuleInstance&) {
        framework.Target().GetProperties().RemoveAllChildren();
    };
    Build(&framework.Target())->EvaluateCondition("WriteLate");
    EXPECT_THAT(framework.fake.Events(), Contains("call F.G Remove"));
    EXPECT_EQ(framework.Text("A"), "<missing>");
}

TEST_F(ScriptExtend, RefusesBadCalls)
{
    // The number is how many arguments are passed. H belongs to G, so F cannot reach it by name,
    // and "g" shows that names are case-sensitive.
    const std::tuple<const char*, int, ZRScriptError> cases[] = {
        {"SetConst", 1, ZRScriptError::ParamsCountError},
        {"GetConst", 0, ZRScriptError::ParamsCountError},
        {"SetParameter", 3, ZRScriptError::ParamsCountError},
        {"GetParameter", 2, ZRScriptError::ParamsCountError},
        {"CallMethod", 0, ZRScriptError::ParamsCountError},
        {"H.CallMethod", 1, ZRScriptError::NullObjectError},
        {"g.GetParameter", 1, ZRScriptError::NullObjectError},
    };
    const ZRInstancePtr top = Build(nullptr);
    CZRCMScriptExtend extension(framework.Controller(), top.get(), nullptr);
    for (const auto& [name, count, error] : cases) {
        CZRScriptParams frame;
        for (int i = 0; i < count; ++i)
            frame.AddNew()->SetString("x");
        const char* function = name;
        const ZRFailure failure =
            ZRTry("test", [&] { extension.CallFunction(function, frame, nullptr, nullptr); });
        // Has to be an ASSERT, because the next line dereferences the result of the same cast.
        ASSERT_TRUE(ZRAs<EZRScriptException>(failure)) << name;
        EXPECT_EQ(ZRAs<EZRScriptException>(failure)->GetErrorCode(), error) << name;
    }
}

} // namespace
} // namespace zrcm
