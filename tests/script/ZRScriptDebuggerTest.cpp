/*
 * Attaches a debugger for the length of a test and compares the list of events it receives while
 * scripts are compiled and run. A source is registered before its code runs, which gives the
 * debugger the chance to set a breakpoint in time. The information kept for a source is looked up
 * by the name given to the compiler and is gone after detaching.
 */
#include "script/debug/ZRScriptDebugger.h"

#include "foundation/stream/ZRFileStream.h"
#include "script/Scripts.h"
#include "script/compiler/ZRScriptCompiler.h"
#include "script/debug/ZRScrDbgFileInfo.h"
#include "support/Failures.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::RunSource;
using testing::ElementsAre;

// An attached debugger that notes what it is told.
class ScriptDebugger : public testing::Test, public IZRScriptDebugger
{
protected:
    // Attaching calls OnAttach at once. That works inside the constructor because the event list
    // is already built by then.
    ScriptDebugger() { AttachScriptDebugger(this); }
    // Ends the registration before the event list is destroyed, even if the test has detached
    // already.
    ~ScriptDebugger() override { DetachScriptDebugger(); }

    void OnAttach() override { events.emplace_back("attach"); }
    void OnDetach() override { events.emplace_back("detach"); }
    void OnSourceRegistered(CZRScrDbgFileInfo& fileInfo) override
    {
        events.emplace_back(fileInfo.GetName());
        fileInfo.SetBreakpoint(3, true);
    }
    void OnBreak(const ZR_SCRIPT_DEBUG_CONTEXT& context) override
    {
        events.emplace_back(FormatScriptVariables(context.pVariables));
    }
    void OnError(const EZRException& error) override { events.emplace_back(error.GetClassName()); }

    std::vector<std::string> events;
};

TEST_F(ScriptDebugger, BreaksOnceForEachEntryIntoALine)
{
    EXPECT_EQ(RunSource("void f() { int z; int i;\n"
                        "for (; i < 2; i++) {\n"
                        "    z = z + 5; z++;\n"
                        "} }"),
              "empty");
    // The break comes before the line runs, so z is 0 at first and then 0 + 5 + 1 = 6. The second
    // statement on the line causes no break of its own.
    EXPECT_THAT(events, ElementsAre("attach", "t.zrs", "i=[0](is modify)\nz=[0](is modify)\n",
                                    "i=[1](is modify)\nz=[6](is modify)\n"));

    CZRScrDbgFileInfo& fileInfo = *FindScrDbgFileInfo("t.zrs");
    // The breakpoint was set at registration, so the first toggle clears it and the second sets it
    // again.
    EXPECT_FALSE(fileInfo.ToggleBreakpoint(3));
    EXPECT_TRUE(fileInfo.ToggleBreakpoint(3));
}

TEST_F(ScriptDebugger, SeesAFailureInEachRunThatItEnds)
{
    EXPECT_EQ(RunSource("void g() { 1 / 0; } void f() { g(); }"), "error 9999 at 1");
    // The division fails in g, and the failure then ends f as a script exception, which gives one
    // event for each of the two runs.
    EXPECT_THAT(events, ElementsAre("attach", "t.zrs", "EZRInvalidParamException", "EZRScriptException"));
}

TEST_F(ScriptDebugger, KeepsTheLinesAndTheLastErrorOfASource)
{
    const std::string error = RunSource("\xEF\xBB\xBF//\ta\r\n//b\r;\n");
    const CZRScrDbgFileInfo& fileInfo = *FindScrDbgFileInfo("t.zrs");
    EXPECT_THAT(fileInfo.GetSourceLines(), ElementsAre("//    a", "//b", ";", ""));
    EXPECT_EQ(fileInfo.GetLastErrorText().View(), error);
    EXPECT_FALSE(fileInfo.HasErrorAt(2));

    RunSource("void f() {}");
    EXPECT_THAT(fileInfo.GetSourceLines(), ElementsAre("void f() {}"));
    // A later compile without errors replaces the lines but keeps the last error.
    EXPECT_TRUE(fileInfo.HasErrorAt(3));
}

TEST_F(ScriptDebugger, RegistersASourceThatCannotBeRead)
{
    CZRFileStream missing;
    missing.SetName("missing.zrs");
    CZRScriptCollection scripts;
    EXPECT_TRUE(test::Raises<EZROpenException>([&] { CZRScriptCompiler().Compile("m", missing, scripts); }));
    // Registration comes before opening and uses the compiler's name m, not that of the file. The
    // failure has no line and is kept at 0.
    EXPECT_THAT(events, ElementsAre("attach", "m"));
    EXPECT_TRUE(FindScrDbgFileInfo("m")->HasErrorAt(0));
}

TEST_F(ScriptDebugger, DetachingForgetsTheSourcesAndSilencesTheHooks)
{
    RunSource("void f() {}");
    DetachScriptDebugger();
    // The second call does nothing, as the single detach event shows.
    DetachScriptDebugger();
    EXPECT_EQ(RunSource("void f() {\n\nx; }"), "error 3004 at 3");
    EXPECT_EQ(FindScrDbgFileInfo("t.zrs"), nullptr);
    EXPECT_THAT(events, ElementsAre("attach", "t.zrs", "detach"));
}

} // namespace
} // namespace zrcm
