#include "modules/discovery/ScriptedDevice.h"
#include "modules/discovery/execfunc/ZRMDExecFunc.h"

#include <gmock/gmock.h>

#include <future>
#include <map>
#include <stdexcept>

namespace zrcm {
namespace {

using test::FailureClass;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = ZRCallbackKind;

void TimeOut(CZRModuleInstance& /*child*/)
{
    ZRRaise<EZRTimeoutException>("test");
}

class ExecFunc : public testing::Test, protected test::Framework
{
protected:
    using Framework::Run;

    ExecFunc()
    {
        Add<CZRMDExecFunc>("ZRMDExecFunc").Load({R"(
            <ModuleMapping>
              <Instance name="All" module="ZRMDExecFunc" method="ExecFunction">
                <Instance name="A" module="Fake" method="First"/>
                <Instance name="B" module="Fake" method="Second"><Const name="onTimeout" value="true"/></Instance>
                <Instance name="C" module="Fake" method="Third"/>
              </Instance>
              <Instance name="Misspelt" module="ZRMDExecFunc" method="execFunction"/>
            </ModuleMapping>)"});
        fake.onCall = [this](CZRModuleInstance& child) {
            const std::string method(child.GetParams().GetMethodName());
            called.push_back(method);
            if (behaviour.contains(method))
                behaviour[method](child);
            child.GetParams().GetResult().SetString(CZRString(method) +
                                                    child.GetParams().GetPacketListName());
        };
    }

    std::map<std::string, test::FakeModule::Hook> behaviour;
    std::vector<std::string> called;
};

TEST_F(ExecFunc, CallsEachChildAndGivesTheLastResult)
{
    Run("All", "List");
    EXPECT_THAT(called, ElementsAre("First", "Second", "Third"));
    EXPECT_EQ(params.GetResult().ToString(), "ThirdList");
    EXPECT_THAT(PendingReports(), IsEmpty());

    EXPECT_EQ(FailureClass([&] { Run("Misspelt"); }), "EZRUnsupportedException");
}

TEST_F(ExecFunc, EndsAtTheFirstFailureWithoutAListener)
{
    behaviour["First"] = TimeOut;
    EXPECT_EQ(FailureClass([&] { Run("All"); }), "EZRTimeoutException");
    EXPECT_THAT(called, ElementsAre("First"));
}

TEST_F(ExecFunc, OverlooksTimeoutsUnlessTheChildSaysOtherwise)
{
    api.SetConst("onTimeout", "false", "ZRMDExecFunc");
    behaviour["First"] = behaviour["Third"] = TimeOut;
    const ZRInstancePtr instance = Start("All");
    const test::Report report = NextReport();
    EXPECT_EQ(report.info.GetKind(), Kind::Done);
    EXPECT_EQ(report.info.GetTarget(), &Target());

    behaviour["Second"] = TimeOut;
    EXPECT_EQ(FailureClass([&] { Run("All"); }), "EZRTimeoutException");
}

// A failure of the family lets the run go on with the next child; a foreign one ends it. Had the run gone on,
// the last child would report its time-out, or the stop that came first.
TEST_F(ExecFunc, ReportsEachFailureToAListenerUpToAForeignOne)
{
    behaviour["First"] = behaviour["Third"] = TimeOut;
    behaviour["Second"] = [](CZRModuleInstance&) { throw std::runtime_error("foreign"); };

    const ZRInstancePtr instance = Start("All");
    EXPECT_EQ(NextReport().info.GetKind(), Kind::Timeout);
    EXPECT_EQ(NextReport().exceptionClass, "EZRUnexpectedException");
    instance->Stop();
    EXPECT_THAT(called, ElementsAre("First", "Second"));
    EXPECT_THAT(PendingReports(), IsEmpty());
}

TEST_F(ExecFunc, StopsTheChildAtWorkAndCallsNoOther)
{
    std::promise<void> started;
    behaviour["Second"] = [&](CZRModuleInstance& child) {
        started.set_value();
        // The children are stopped in order, so the last one's stop comes after this one's.
        (*std::next(child.GetParams().GetModuleInstance()->begin(), 2))->SleepUnlessStopped(60'000);
    };

    const ZRInstancePtr instance = Start("All");
    started.get_future().wait();
    instance->Stop();

    EXPECT_THAT(called, ElementsAre("First", "Second"));
    const auto isStop = testing::Field(&test::Report::exceptionClass, "EZRStopFunctionException");
    EXPECT_THAT(PendingReports(), ElementsAre(isStop, isStop));
}

} // namespace
} // namespace zrcm
