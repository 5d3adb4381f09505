/*
 * Checks how a module instance stops, sleeps, is destroyed and passes parameters to its child.
 * SetUp loads a mapping in which F and its nested G both use the module Fake, then starts F;
 * framework.fake records what reaches the module objects. Params() belongs to F and Child() is G.
 */
#include "framework/module/ZRModuleInstance.h"

#include "framework/module/ZRModuleSettings.h"
#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

#include <future>

namespace zrcm {
namespace {

using test::Raises;

class Instance : public testing::Test
{
protected:
    void SetUp() override
    {
        // retry and odd apply to the whole mapping, unicast to F alone. The value of odd is not a
        // number, so that reading it as one falls back to the default.
        framework.Load({R"(
            <ModuleMapping>
              <Const name="retry" value="3"/>
              <Const name="odd" value="many"/>
              <Instance name="F" module="Fake">
                <Const name="unicast" value="FALSE"/>
                <Instance name="G" module="Fake"/>
              </Instance>
            </ModuleMapping>)"});
        top = framework.Start("F");
    }

    CZRModuleParamCollection& Params() { return top->GetParams(); }
    CZRModuleInstance& Child() { return *top->GetFirstChild(); }

    // Declared ahead of top, so that the instances are released before the framework goes.
    test::Framework framework;
    ZRInstancePtr top;
};

TEST_F(Instance, RefusesEveryRequestOnceStopped)
{
    top->Stop();
    // Taken after the first Stop, so equal events at the end show that neither the second Stop nor
    // the refused calls reached a module.
    const auto events = framework.fake.Events();
    top->Stop();
    EXPECT_TRUE(Raises<EZRStopFunctionException>([&] { top->CallMethod(); }));
    EXPECT_TRUE(Raises<EZRStopFunctionException>([&] { Child().GetSendStream(); }));
    EXPECT_TRUE(Raises<EZRStopFunctionException>([&] { Child().GetRecvStream(); }));
    EXPECT_TRUE(Raises<EZRStopFunctionException>([&] { Child().SetLastPacketStatus({}); }));
    EXPECT_EQ(framework.fake.Events(), events);
}

TEST_F(Instance, HasNoObjectOnceDestroyed)
{
    Child().Destroy();
    Child().Destroy();
    EXPECT_TRUE(Raises<EZRNullObjectException>([&] { Child().CallMethod(); }));
    EXPECT_TRUE(Raises<EZRNullObjectException>([&] { Child().Stop(); }));
    EXPECT_THAT(framework.fake.Events(), testing::Contains("destroy F.G").Times(1));
}

TEST_F(Instance, AChildCannotBeReleased)
{
    EXPECT_TRUE(Raises<EZRInvalidCallException>([&] { Child().Release(); }));
    EXPECT_FALSE(Child().IsStopped());
}

TEST_F(Instance, StopEndsASleep)
{
    Child().SleepUnlessStopped(1);
    auto sleeper = std::async(std::launch::async, [&] {
        // The sleep is too long to end by itself. Stop may come before it begins, and then it must
        // raise just the same.
        return test::FailureText([&] { Child().SleepUnlessStopped(std::numeric_limits<int32_t>::max()); });
    });
    top->Stop();
    EXPECT_EQ(sleeper.get(), "EZRStopFunctionException");
}

TEST_F(Instance, OffersNoStreamByDefault)
{
    struct Plain : IZRModInstanceIF
    {
        void CallMethod(CZRModuleInstance&, CZRModuleParamCollection&) override {}
    } plain;
    EXPECT_EQ(test::FailureText([&] { plain.GetSendStream(); }),
              "EZRUnsupportedException: Method Name=GetSendStream");
    EXPECT_TRUE(Raises<EZRUnsupportedException>([&] { plain.GetRecvStream(); }));
    EXPECT_TRUE(Raises<EZRUnsupportedException>([&] { plain.SetLastPacketStatus({}); }));
}

TEST_F(Instance, PrefersPlainParametersThenItsOwnThenItsModules)
{
    CZRModuleParamCollection given;
    // Keys run from weakest to strongest and pile up in given, so each pass adds one that beats
    // those before. Equal counts show that a found parameter isn't created anew.
    for (const char* key : {"Fake.timeout", "F.timeout", "timeout"}) {
        given.GetParam(key, true);
        Params().Copy(given);
        EXPECT_EQ(Params().GetParam("timeout", true)->GetName(), key);
        EXPECT_EQ(Params().GetCount(), given.GetCount());
    }
}

TEST_F(Instance, CopyingParametersKeepsOwnerAndResult)
{
    Params().GetParam("F.G.port", true)->SetLong(161);
    Params().GetResult().SetLong(1);
    Params().Copy(Params());
    Child().GetParams().GetParam("stale", true);

    // Preparing the child replaces its parameters with those of F addressed to it: F.G.port
    // arrives as port, stale is gone and the result 1 is not passed on.
    const CZRModuleParamCollection& copy = top->PrepareFirstChild()->GetParams();
    EXPECT_EQ(Params().Find("port"), nullptr);
    EXPECT_EQ(copy.Find("port")->ToLong(), 161);
    EXPECT_EQ(copy.Find("stale"), nullptr);
    EXPECT_TRUE(copy.GetResult().IsEmpty());
}

TEST_F(Instance, SettingsComeFromTheCallThenConstantsThenDefaults)
{
    const CZRModuleSettings settings(*top);
    EXPECT_EQ(settings.GetInt("retry", 1), 3);
    EXPECT_EQ(settings.GetInt("odd", 1), 1);
    EXPECT_EQ(settings.GetText("absent", "default"), "default");
    EXPECT_FALSE(settings.GetBool("unicast", true));
    // G doesn't inherit unicast from F, so the default holds.
    EXPECT_TRUE(CZRModuleSettings(Child()).GetBool("unicast", true));

    // settings was built before this and still sees it, so it reads the parameters at the time of
    // the call. GetConstInt passes them over and returns the constant 3.
    Params().GetParam("Fake.retry", true)->SetLong(5);
    EXPECT_EQ(settings.GetInt("retry", 1), 5);
    EXPECT_EQ(settings.GetText("retry"), "5");
    EXPECT_EQ(settings.GetConstInt("retry", 1), 3);
}

} // namespace
} // namespace zrcm
