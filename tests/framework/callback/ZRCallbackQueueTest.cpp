/*
 * Follows a callback from its post to the listener or user function that receives it. Posted
 * records wait in order, one DispatchCallback takes at most one of them and tells by its result
 * whether it did, and a withdrawal drops queued records and blocks later ones. The fixture keeps a
 * call of F with its child G running, and reads what reached its listener through NextReport and
 * PendingReports. The last two tests set up an api of their own, because they replace the function
 * that deletes targets or the delivery itself.
 */
#include "framework/callback/ZRCallbackQueue.h"

#include "support/Failures.h"
#include "support/Framework.h"

#include <gmock/gmock.h>

#include <future>

namespace zrcm {
namespace {

using test::Raises;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Callbacks : public testing::Test
{
protected:
    void SetUp() override
    {
        framework.Load({R"(
            <ModuleMapping>
              <Instance name="F" module="Fake"><Instance name="G" module="Fake"/></Instance>
            </ModuleMapping>)"});
        top = framework.Start("F", "List");
    }

    // Posts a callback that appends its id to the list.
    void PostId(int32_t id, std::vector<int32_t>& ids)
    {
        // A lambda without captures converts to the plain function pointer that is needed here, so
        // the list travels as the parameter. The same address also serves as the key for
        // withdrawing the callback, and the list must outlive the record.
        const ZRCM_USER_CALLBACK append = [](int32_t callbackId, void* pIds, CZRCallbackInfo*) {
            static_cast<std::vector<int32_t>*>(pIds)->push_back(callbackId);
        };
        controller.PostCallbackUser(nullptr, nullptr, append, id, &ids);
    }

    static ZRFailure Failure() { return ZRMakeFailure<EZRNotExistException>("test", "x"); }

    test::Framework framework;
    CZRModuleController& controller = framework.Controller();
    ZRInstancePtr top;
};

TEST_F(Callbacks, DeliversOneRecordForEachCallInOrder)
{
    std::vector<int32_t> ids;
    PostId(1, ids);
    PostId(2, ids);
    EXPECT_TRUE(controller.DispatchCallback(0));
    EXPECT_THAT(ids, ElementsAre(1));
    // Returns at once despite the endless wait, as the second record is already queued. The third
    // call finds nothing and gives up after its time limit.
    EXPECT_TRUE(controller.DispatchCallback(CZRModuleController::kWaitForever));
    EXPECT_FALSE(controller.DispatchCallback(1));
    EXPECT_THAT(ids, ElementsAre(1, 2));
}

TEST_F(Callbacks, EachKindReachesItsOwnOperation)
{
    struct Listener : IZRFunctionListener, IZRProgressListener
    {
        void OnProbe(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override
        {
            heard += "probe ";
        }
        void OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override
        {
            heard += "done ";
        }
        void OnStop(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override
        {
            heard += "stop ";
        }
        void OnTimeout(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override
        {
            heard += "timeout ";
        }
        void OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override
        {
            heard += "exception ";
        }
        void OnProgress(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override
        {
            heard += "progress";
        }
        std::string heard;
    } listener;
    CZRModuleParamCollection& params = top->GetParams();
    // Takes the place of the listener that the call was started with, so the reports below arrive
    // here and not in the framework.
    params.SetListener(&listener);
    params.SetProgressListener(&listener);

    controller.PostCallbackProbe(*top, params, nullptr, false);
    controller.PostCallbackDone(*top, params, nullptr);
    controller.PostCallbackStop(*top, params, nullptr);
    controller.PostCallbackTimeout(*top, params, nullptr);
    controller.PostCallbackException(*top, params, nullptr, Failure());
    controller.PostCallbackProgress(*top, params, nullptr, "", 0);
    // A new collection has no listener, so this record reaches nobody and "done" is heard just
    // once.
    controller.PostCallbackDone(*top, CZRModuleParamCollection(), nullptr);
    // Called for its side effect of dispatching all that is queued.
    framework.PendingReports();
    EXPECT_EQ(listener.heard, "probe done stop timeout exception progress");
}

TEST_F(Callbacks, ARecordNamesTheTopInstanceAndItsPoster)
{
    // Preparing the child hands it the listener of its parent, without which its reports would
    // reach nobody.
    CZRModuleInstance& child = *top->PrepareFirstChild();
    controller.PostCallbackProbe(child, child.GetParams(), &framework.Target(), true);
    child.PostProgress("EVENT", 7);
    controller.PostCallbackException(child, child.GetParams(), nullptr, Failure());

    const CZRCallbackInfo probe = framework.NextReport().info;
    EXPECT_EQ(probe.GetApi(), &framework.api);
    // The record gives the top instance as the one to act on, although G posted it. The poster
    // shows only in the instance name "F.G", while the function name is that of the top, "F".
    EXPECT_EQ(probe.GetInstance(), top.get());
    EXPECT_EQ(probe.GetTarget(), &framework.Target());
    EXPECT_EQ(probe.GetInstanceName(), "F.G");
    EXPECT_EQ(probe.GetModuleName(), "Fake");
    EXPECT_EQ(probe.GetFunctionName(), "F");
    EXPECT_EQ(probe.GetPacketListName(), "List");
    EXPECT_TRUE(probe.IsMarge());

    const CZRCallbackInfo progress = framework.NextReport().info;
    EXPECT_EQ(progress.GetEventCode(), "EVENT");
    EXPECT_EQ(progress.GetProgressValue(), 7U);

    const test::Report failure = framework.NextReport();
    // The text has to be taken during the delivery, because the copy of the record that is kept
    // for later carries no exception.
    EXPECT_EQ(failure.exceptionText, "EZRNotExistException: Name=x");
    EXPECT_EQ(failure.info.GetException(), nullptr) << "a copy shares no exception";
}

TEST_F(Callbacks, AWaitEndsWithAPostOrAWake)
{
    const auto pump = [&] {
        return std::async(std::launch::async,
                          [&] { return controller.DispatchCallback(CZRModuleController::kWaitForever); });
    };
    std::vector<int32_t> ids;
    auto waiting = pump();
    // The post may come before or after the other thread begins to wait, and the result must be
    // true in both cases.
    PostId(1, ids);
    EXPECT_TRUE(waiting.get());

    waiting = pump();
    controller.WakeDispatcher();
    EXPECT_FALSE(waiting.get());

    // No one is waiting yet. The wake has to be remembered for the next wait, or one that falls
    // just before a wait would be lost and the dispatcher would sleep on.
    controller.WakeDispatcher();
    EXPECT_FALSE(pump().get());
}

TEST_F(Callbacks, WithdrawingAParameterLeavesTheOthers)
{
    std::vector<int32_t> withdrawn;
    std::vector<int32_t> other;
    PostId(1, withdrawn);
    PostId(2, other);
    controller.PostCallbackDone(*top, top->GetParams(), nullptr);
    framework.api.RemoveCallbackInfo(&withdrawn);
    // Posted after the withdrawal and dropped as well: the parameter stays blocked and is not
    // merely cleared from the queue. Record 2 and the done report, which have other parameters,
    // still arrive.
    PostId(3, withdrawn);

    EXPECT_THAT(framework.PendingReports(), SizeIs(1));
    EXPECT_THAT(withdrawn, IsEmpty());
    EXPECT_THAT(other, ElementsAre(2));
}

TEST_F(Callbacks, ABlockLastsUntilOneUnlock)
{
    CZRTarget* pTarget = &framework.Target();
    controller.RemoveCallbackInfo(nullptr, pTarget, nullptr);
    // Blocks are not counted, so the single unlock below undoes both calls.
    controller.RemoveCallbackInfo(nullptr, pTarget, nullptr);
    controller.PostCallbackException(*top, top->GetParams(), pTarget, Failure());
    EXPECT_THAT(framework.PendingReports(), IsEmpty());

    controller.UnlockCallbackInfo(nullptr, pTarget, nullptr);
    // Just this report arrives after the unlock. The exception posted during the block was
    // dropped, not held back.
    controller.PostCallbackDone(*top, top->GetParams(), pTarget);
    EXPECT_THAT(framework.PendingReports(), SizeIs(1));
}

TEST_F(Callbacks, AReleasedCallIsSilentEvenThroughItsChildren)
{
    // Three moments are covered: a report already queued at the release, one posted while the
    // instances stop and one while they are destroyed. None may be delivered once the reset has
    // returned.
    top->PrepareFirstChild()->PostProgress("queued", 0);
    framework.fake.onStop = [](CZRModuleInstance& instance) { instance.PostProgress("stopping", 0); };
    framework.fake.onDestroy = framework.fake.onStop;
    top.reset();
    EXPECT_FALSE(controller.DispatchCallback(0));
}

TEST_F(Callbacks, GoesOnAfterAFailingListener)
{
    std::vector<int32_t> ids;
    // Throws a plain string literal, which DispatchCallback has to pass on as an
    // EZRUnexpectedException.
    const ZRCM_USER_CALLBACK fail = [](int32_t, void*, CZRCallbackInfo*) { throw "broken"; };
    controller.PostCallbackUser(top.get(), nullptr, fail, 0, nullptr, Failure());
    PostId(1, ids);

    EXPECT_TRUE(Raises<EZRUnexpectedException>([&] { controller.DispatchCallback(0); }));
    // Released on another thread, which would wait forever if the failed delivery still counted as
    // running. The dispatching thread could not show this, since a listener may release its own
    // call.
    std::async(std::launch::async, [&] { top.reset(); }).get();
    EXPECT_TRUE(controller.DispatchCallback(0));
    EXPECT_THAT(ids, ElementsAre(1));
}

TEST_F(Callbacks, TerminateDropsARecordThatOwnsItsTarget)
{
    top.reset();
    auto record = std::make_unique<CZRCallbackInfo>();
    // The record now owns the target, so dropping the record deletes a target in the middle of
    // Terminate.
    record->AdoptTarget(controller.CreateTarget());
    controller.PostCallbackUser(std::move(record));
    controller.Terminate();
    EXPECT_FALSE(controller.DispatchCallback(0));
}

// The delete function stands for whatever runs between the unblocking and the deletion; a probe's next target
// may be made there, at the same address, and must get its reports.
TEST(DeletedTarget, LeavesNoBlockForTheNextOneAtItsAddress)
{
    // Static because the two lambdas below have to be plain function pointers and cannot capture a
    // local. It is reset in the body since a static keeps its value when the test is repeated in
    // one process.
    static bool delivered;
    delivered = false;
    CZRCMApiConfig config;
    config.SetTargetFunctions({.destroy = [](CZRCMApi* pApi, CZRTarget* pTarget) {
        pApi->PostCallbackUser(
            nullptr, pTarget, [](int32_t, void*, CZRCallbackInfo*) { delivered = true; }, 0, nullptr);
        // A custom delete function has to free the target itself. The callback queued above sets a
        // flag and does not touch the target, which is gone by the time of delivery.
        delete pTarget;
    }});
    CZRCMApi api;
    api.Initialize(&config, nullptr, [](CZRCMApi&) {});

    api.CreateTarget().reset();
    EXPECT_TRUE(api.DispatchCallback(0));
    EXPECT_TRUE(delivered);
}

TEST(CustomCallbacks, TakeOverDeliveryAndHearOfWithdrawals)
{
    // Dispatch receives the ownership of each record. The object is declared before the api so
    // that it still exists while the api is destroyed.
    struct Custom : IZRCustomCallbackIF
    {
        void Dispatch(std::unique_ptr<CZRCallbackInfo> info) override { record = std::move(info); }
        void RemoveCallbackInfo(CZRModuleInstance*, CZRTarget*, void* pParam) override
        {
            pWithdrawn = pParam;
        }
        std::unique_ptr<CZRCallbackInfo> record;
        void* pWithdrawn = nullptr;
    } custom;
    CZRCMApi api;
    api.Initialize(nullptr, &custom, [](CZRCMApi&) {});

    // The callback must not run: with a custom receiver the record goes there, and
    // DispatchCallback has nothing to deliver. The address of api serves merely as a recognizable
    // parameter.
    api.PostCallbackUser(
        nullptr, nullptr, [](int32_t, void*, CZRCallbackInfo*) { ADD_FAILURE(); }, 0, &api);
    api.DispatchCallback(0);
    api.RemoveCallbackInfo(&api);
    ASSERT_NE(custom.record, nullptr);
    EXPECT_EQ(custom.record->GetUserCallbackParam(), &api);
    EXPECT_EQ(custom.pWithdrawn, &api);
}

} // namespace
} // namespace zrcm
