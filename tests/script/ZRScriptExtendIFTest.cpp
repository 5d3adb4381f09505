/*
 * Checks how a script host splits dotted names, picks a handler and asks a chained extension
 * before its own registrations. The fixture's handlers append their name and arguments to one
 * shared string, so a single comparison proves both who was asked and in what order. The last test
 * leaves the host aside and checks what copying a call frame carries over.
 */
#include "script/ZRScriptExtendIF.h"

#include "script/Scripts.h"

#include <gtest/gtest.h>

namespace zrcm {
namespace {

// Makes handlers that note who was asked for what.
class ScriptExtension : public testing::Test
{
protected:
    IZRScriptExtendIF::VariableHandler Variable(const std::string& who, IZRVariantObjectIF* pAnswer = nullptr)
    {
        // The copy capture lets the handler outlive this call, but asked is reached through this,
        // so the handler must not run after the fixture is gone.
        return [=, this](std::string_view objectName, std::string_view member) {
            asked += who + "(" + std::string(objectName) + "|" + std::string(member) + ")";
            return pAnswer;
        };
    }

    IZRScriptExtendIF::FunctionHandler Function(const std::string& who)
    {
        return [=, this](std::string_view objectName, CZRScriptParams&, void*) {
            asked += who + "(" + std::string(objectName) + ")";
        };
    }

    std::string asked;
    CZRVariantAdapter object;
    CZRScriptParams frame;
};

TEST_F(ScriptExtension, VariablesSplitAtTheFirstDot)
{
    test::Host host(Variable("default", &object));
    host.RegisterVariable("Net", Variable("net"));
    EXPECT_EQ(host.GetVariable("Net.Sub.Item"), nullptr);
    // Without a dot the whole name arrives as the member, with an empty object name; a trailing
    // dot gives an empty member.
    EXPECT_EQ(host.GetVariable("Net"), &object);
    EXPECT_EQ(host.GetVariable("Other."), &object);
    EXPECT_EQ(asked, "net(Net|Sub.Item)default(|Net)default(Other|)");
}

TEST_F(ScriptExtension, FunctionsSplitAtTheLastDot)
{
    test::Host host;
    host.RegisterFunction("Item", Function("replaced"));
    host.RegisterFunction("Item", Function("item"));
    EXPECT_TRUE(host.CallFunction("Net.Sub.Item", frame, nullptr, nullptr));
    EXPECT_TRUE(host.CallFunction("Item", frame, nullptr, nullptr));
    EXPECT_EQ(asked, "item(Net.Sub)item()");

    // A stale result is planted first, so the refused call has to clear it. "Item.Net" asks for
    // Net, and the registered Item is no match.
    frame.SetReturnValue(CZRVariant(1));
    EXPECT_FALSE(host.CallFunction("Item.Net", frame, nullptr, nullptr));
    EXPECT_TRUE(frame.GetReturnValue().IsEmpty());
}

TEST_F(ScriptExtension, TheChainedExtensionIsAskedFirst)
{
    test::Host chained;
    chained.RegisterVariable("A", Variable("chained", &object));
    chained.RegisterFunction("F", Function("chained"));
    test::Host host(Variable("own"), &chained);
    host.RegisterFunction("F", Function("own"));
    host.RegisterFunction("G", Function("own"));

    host.GetVariable("A.x");
    host.GetVariable("B.x");
    // F exists in both hosts and the chained one wins, yet the context names the outer host. The
    // host's own G then leaves the context null.
    host.CallFunction("F", frame, nullptr, nullptr);
    EXPECT_EQ(frame.GetContext(), static_cast<IZRScriptExtendIF*>(&host));
    host.CallFunction("G", frame, nullptr, nullptr);
    EXPECT_EQ(frame.GetContext(), nullptr);
    EXPECT_EQ(asked, "chained(A|x)own(B|x)chained()own()");
}

TEST(ScriptParams, AssignCopiesArgumentsAndResultButNotTheContext)
{
    CZRVariant variable;
    CZRScriptParams source;
    source.AddNew()->SetInt(1);
    source.AddNew()->SetPointer(&variable);
    source.SetReturnValue(CZRVariant("done"));
    source.SetContext(&variable);

    CZRScriptParams frame;
    // This argument is there before Assign; a count of 2 instead of 3 afterwards shows that old
    // arguments are replaced, not extended.
    frame.AddNew();
    frame.Assign(source);
    source[0]->SetInt(2);
    ASSERT_EQ(frame.GetCount(), 2U);
    EXPECT_EQ(frame[0]->GetInt(), 1);
    EXPECT_EQ(frame[1]->GetPointer(), &variable);
    EXPECT_EQ(test::Describe(frame.GetReturnValue()), "string done");
    EXPECT_EQ(frame.GetContext(), nullptr);
}

} // namespace
} // namespace zrcm
