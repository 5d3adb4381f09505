/*
 * Follows a function call through its life: building the instance tree from the mapping, calling
 * the top instance, then stopping and destroying the tree. The Fake module logs every one of these
 * steps, and most tests compare the log with a full or shortened sequence, while hooks set results
 * or raise at chosen instances. Without a listener the whole life passes inside ExecFunction. With
 * one, the caller gets the instance and ends it through its target or by releasing the pointer.
 */
#include "framework/controller/ZRModuleController.h"

#include "framework/module/ZRStreamCollection.h"
#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

namespace zrcm {
namespace {

using test::Raises;
using testing::ElementsAre;

class Function : public testing::Test
{
protected:
    void SetUp() override
    {
        framework.Load({R"(
            <ModuleMapping>
              <Instance name="F" module="Fake" method="Go">
                <Instance name="A" module="Fake"><Instance name="X" module="Fake"/></Instance>
                <Instance name="B" module="Fake"/>
              </Instance>
              <Instance name="Probe" module="Fake"/>
            </ModuleMapping>)"});
    }

    // A hook that raises, naming the instance, for every instance whose key starts with the prefix.
    static test::FakeModule::Hook FailAt(std::string_view prefix)
    {
        // The prefix is captured as a view, so its text must outlive the hook, which the literals
        // used here do.
        return [prefix](CZRModuleInstance& instance) {
            if (instance.GetName().View().starts_with(prefix))
                ZRRaise<EZRNotExistException>("test", instance.GetName());
        };
    }

    // Parents are created before their children, but stopped and destroyed after them, with
    // siblings in the order of the mapping. All stops come before the first destruction, so no
    // instance is destroyed while another is still running.
    static inline const std::vector<std::string> kWholeLife = {
        "create F", "create F.A", "create F.A.X",  "create F.B",  "call F Go",   "stop F.A.X", "stop F.A",
        "stop F.B", "stop F",     "destroy F.A.X", "destroy F.A", "destroy F.B", "destroy F"};

    test::Framework framework;
    test::FakeModule& fake = framework.fake;
};

TEST_F(Function, WithoutAListenerLivesWithinTheCall)
{
    fake.onCall = [](CZRModuleInstance& instance) { instance.GetParams().GetResult().SetLong(42); };
    EXPECT_EQ(framework.Target().ExecFunction("F", framework.Options()), nullptr);
    EXPECT_EQ(framework.params.GetResult().ToLong(), 42);

    // The call has already ended, so stopping its target must add no events to the log.
    framework.Target().Stop();
    EXPECT_EQ(fake.Events(), kWholeLife);
}

TEST_F(Function, WithAListenerRunsOnAndKeepsItsResult)
{
    fake.onCall = [](CZRModuleInstance& instance) { instance.GetParams().GetResult().SetLong(42); };
    ZRInstancePtr instance = framework.Start("F");
    EXPECT_FALSE(instance->IsStopped());
    // The call goes on after ExecFunction has returned, so its result stays in the instance's own
    // parameters and the caller's collection is left untouched.
    EXPECT_TRUE(framework.params.GetResult().IsEmpty());

    // Stopping ends the call and detaches it from the target, but the object lives until its
    // holder lets go. The reset then only destroys, as the log has one stop for each instance.
    framework.Target().Stop();
    EXPECT_TRUE(instance->IsStopped());
    EXPECT_EQ(instance->GetTarget(), nullptr);
    instance.reset();
    EXPECT_EQ(fake.Events(), kWholeLife);
}

TEST_F(Function, GivesTheTopInstanceTheCallsContext)
{
    CZRStreamCollection streams;
    // Added to the caller's collection, and expected to be found in the child's parameters too.
    framework.params.GetParam("timeout", true)->SetLong(5);
    ZRCallOptions options = framework.ListeningOptions();
    options.packetListName = "List";
    options.templateName = "Template";
    options.pStreamCollection = &streams;
    const ZRInstancePtr instance = framework.Target().ExecFunction("F", options);

    const CZRModuleParamCollection& params = instance->GetParams();
    EXPECT_EQ(params.GetModuleInstance(), instance.get());
    EXPECT_EQ(params.GetTargetList(), &framework.Targets());
    EXPECT_EQ(params.GetStreamCollection(), &streams);
    EXPECT_EQ(params.Find("packetListName")->ToString(), "List");
    EXPECT_EQ(params.Find("templateName")->ToString(), "Template");

    const CZRModuleParamCollection& child = instance->GetFirstChild()->GetParams();
    EXPECT_EQ(child.GetTarget(), &framework.Target());
    EXPECT_EQ(child.Find("timeout")->ToLong(), 5);
    EXPECT_EQ(child.GetListener(), nullptr);
    // A child has no listener of its own until it is prepared, which hands down the one of the
    // call.
    instance->PrepareFirstChild();
    EXPECT_EQ(child.GetListener(), options.pListener);
}

TEST_F(Function, ProbeNeedsAListenerAndNoTarget)
{
    EXPECT_TRUE(Raises<EZRInvalidParamException>([&] { framework.api.Probe(nullptr, nullptr); }));
    const ZRInstancePtr probe = framework.api.Probe(framework.ListeningOptions().pListener, nullptr);
    EXPECT_EQ(probe->GetParams().GetTarget(), nullptr);
    EXPECT_EQ(probe->GetParams().GetPacketListName(), "Probe");
    // A probe has no template name, so the parameter is absent and not merely empty.
    EXPECT_EQ(probe->GetParams().Find("templateName"), nullptr);
}

TEST_F(Function, UnknownNameIsReported)
{
    // The mapping has an "F", so the failure also shows that function names are case-sensitive.
    EXPECT_EQ(test::FailureText([&] { framework.Run("f"); }), "EZRNotExistException: Name=f");
}

TEST_F(Function, IsReleasedWhenTheCallFails)
{
    // An int is no exception of the library and must come out as EZRUnexpectedException. The
    // caller gets no instance to release, so the failed start has to stop and destroy the tree
    // itself.
    fake.onCall = [](CZRModuleInstance&) { throw 7; };
    EXPECT_TRUE(Raises<EZRUnexpectedException>([&] { framework.Start("F"); }));
    EXPECT_EQ(fake.Events(), kWholeLife);
}

TEST_F(Function, IsDestroyedWhenItCannotBeBuilt)
{
    // Creation stops at F.A.X, so F.B is not created. The instance that failed is destroyed along
    // with its parents, and nothing is stopped, as nothing was called.
    fake.onCreate = FailAt("F.A.X");
    EXPECT_EQ(test::FailureText([&] { framework.Run("F"); }), "EZRNotExistException: Name=F.A.X");
    EXPECT_THAT(fake.Events(), ElementsAre("create F", "create F.A", "create F.A.X", "destroy F.A.X",
                                           "destroy F.A", "destroy F"));
}

TEST_F(Function, TearDownGoesOnAfterFailuresAndReportsTheFirst)
{
    // The stop fails at F.A.X and then at F.A, and afterwards every destruction fails. The
    // teardown still has to visit all instances, and F.A.X is reported because children are
    // stopped first.
    fake.onStop = FailAt("F.A");
    fake.onDestroy = FailAt("F");
    EXPECT_EQ(test::FailureText([&] { framework.Run("F"); }), "EZRNotExistException: Name=F.A.X");
    EXPECT_EQ(fake.Events(), kWholeLife);
}

TEST_F(Function, TargetStopsEveryCallDespiteAFailure)
{
    // All instances of the first call fail to stop. The second call must still be stopped before
    // the failure is raised, hence "stop Probe" as the last event.
    fake.onStop = FailAt("F");
    const ZRInstancePtr first = framework.Start("F");
    const ZRInstancePtr second = framework.Start("Probe");
    EXPECT_TRUE(Raises<EZRNotExistException>([&] { framework.Target().Stop(); }));
    EXPECT_EQ(fake.Events().back(), "stop Probe");
}

TEST_F(Function, MayBeReleasedAfterItsTarget)
{
    ZRTargetPtr target = framework.api.CreateTarget();
    ZRInstancePtr instance = target->ExecFunction("F", framework.ListeningOptions());
    // Releasing the target stops the call, but the instance stays with its holder. The later reset
    // must do without the target, and must not stop the tree a second time.
    target.reset();
    EXPECT_TRUE(instance->IsStopped());
    instance.reset();
    EXPECT_EQ(fake.Events(), kWholeLife);
}

} // namespace
} // namespace zrcm
