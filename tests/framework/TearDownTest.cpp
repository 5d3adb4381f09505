/*
 * Checks that instances and targets can be released while other threads deliver their callbacks,
 * stop them or empty the target list. Reports are posted by Worker threads or directly to the
 * controller, and reach a Listener on whichever thread calls DispatchCallback. Several tests hold
 * a callback or a stop open with two promises: one tells that it has begun, the other is fulfilled
 * only after the release under test returns, so waiting for it must time out. The last test gives
 * up the fixed order and lets many releases collide.
 */
#include "framework/ZRCMApi.h"

#include "support/Framework.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <thread>

namespace zrcm {
namespace {

using namespace std::chrono_literals;

// How long a release is given to return too early. A slow machine can only hide a fault, never invent one.
constexpr auto kChanceToOvertake = 50ms;

// Works as the real modules do: a thread fills the target and posts until Stop joins it.
class Worker final : public IZRModInstanceIF
{
public:
    void CallMethod(CZRModuleInstance& instance, CZRModuleParamCollection& params) override
    {
        // The thread keeps references to both arguments, so they have to live until Stop has
        // joined it.
        m_thread = std::thread([&instance, &params] { Work(instance, params); });
    }

    void Stop(CZRModuleInstance& /*instance*/, CZRModuleParamCollection& /*params*/) override
    {
        // Joining a thread that was not started raises std::system_error, so Stop counts on one
        // CallMethod before it.
        m_thread.join();
    }

private:
    static void Work(CZRModuleInstance& instance, CZRModuleParamCollection& params)
    {
        CZRModuleController& controller = *params.GetController();
        CZRModuleInstance& child = *instance.PrepareFirstChild();
        // Held until the thread ends, so this target is released while Stop is waiting in join.
        const ZRTargetPtr working = controller.CreateTarget();
        // ZRTry turns the exception of an interrupted sleep into a failure, which ends the loop.
        // Rounds 0 to 19 pass 0 to the sleep so that reports pile up quickly, later rounds pass 1.
        for (int32_t round = 0; !ZRTry("test", [&] { child.SleepUnlessStopped(round < 20 ? 0 : 1); });
             ++round) {
            ZRWriteProperty(params.GetTarget(), "Round", CZRVariant(round));
            controller.PostCallbackProbe(child, params, params.GetTarget(), false);
        }
        // As a reply that arrives during the stop.
        ZRWriteProperty(params.GetTarget(), "Last", CZRVariant(true));
        controller.PostCallbackStop(child, params, params.GetTarget());
    }

    std::thread m_thread;
};

class WorkerModule final : public CZRModule
{
    std::unique_ptr<IZRModInstanceIF> onNew() override { return std::make_unique<Worker>(); }
};

// Probe and stop reports both end in onReport. It must be set before anything is dispatched,
// because calling an empty std::function throws.
struct Listener final : IZRFunctionListener
{
    void OnProbe(CZRCMApi*, CZRModuleInstance* pInstance, CZRTarget* pTarget, CZRCallbackInfo&) override
    {
        onReport(*pInstance, *pTarget);
    }
    void OnStop(CZRCMApi*, CZRModuleInstance* pInstance, CZRTarget* pTarget, CZRCallbackInfo&) override
    {
        onReport(*pInstance, *pTarget);
    }

    std::function<void(CZRModuleInstance&, CZRTarget&)> onReport;
};

class TearDown : public testing::Test
{
protected:
    TearDown()
    {
        framework.Add<WorkerModule>("Worker").Load({R"(
            <ModuleMapping>
              <Instance name="Work" module="Worker"><Instance name="Child" module="Fake"/></Instance>
              <Instance name="Idle" module="Fake"/>
            </ModuleMapping>)"});
    }

    // Delivers one report about a listed target on another thread, and calls `release` while the listener is
    // in the middle of it. The listener then goes on with `finish`.
    void ReleaseDuringDelivery(const std::function<void(ZRInstancePtr&)>& release,
                               const std::function<void(CZRModuleInstance&, CZRTarget&)>& finish)
    {
        Listener listener;
        CZRTarget* pTarget = list.Add(api.CreateTarget());
        ZRInstancePtr instance = pTarget->ExecFunction("Idle", {.pListener = &listener});
        framework.Controller().PostCallbackProbe(*instance, instance->GetParams(), pTarget, false);

        std::promise<void> entered;
        std::promise<void> released;
        // Set after the post but before the pump starts, so the queued report cannot meet an empty
        // function.
        listener.onReport = [&](CZRModuleInstance& reporter, CZRTarget& target) {
            entered.set_value();
            // The wait has to be bounded: `release` is blocked until this listener returns, so
            // waiting without a limit would hang both threads. If `release` returned too early,
            // the status would be ready instead of timeout.
            EXPECT_EQ(released.get_future().wait_for(kChanceToOvertake), std::future_status::timeout);
            finish(reporter, target);
        };
        // Declared last and therefore joined first, while the promises, the instance and the
        // listener still exist.
        const std::jthread pump([&] { api.DispatchCallback(0); });
        entered.get_future().wait();
        release(instance);
        released.set_value();
    }

    // Has to stay ahead of the two references below, which are bound to its parts.
    test::Framework framework;
    CZRCMApi& api = framework.api;
    CZRTargetList& list = framework.Targets();
};

TEST_F(TearDown, ReleasingAnInstanceWaitsForItsListenerWithoutALock)
{
    ReleaseDuringDelivery([](ZRInstancePtr& instance) { instance.reset(); },
                          [](CZRModuleInstance& instance, CZRTarget& target) {
                              // The other thread is waiting for this listener to return. If it
                              // held a lock that Release takes, neither could go on. The instance
                              // already counts as stopped because stopping comes before that wait.
                              target.Release();
                              EXPECT_TRUE(instance.IsStopped());
                          });
}

TEST_F(TearDown, AListenerMayReleaseATargetWhoseListIsBeingEmptied)
{
    // Two threads let go of the same target here, RemoveAll through the list and the listener
    // through Release, and both have to return.
    ReleaseDuringDelivery([&](ZRInstancePtr&) { list.RemoveAll(); },
                          [](CZRModuleInstance&, CZRTarget& target) { target.Release(); });
    EXPECT_EQ(list.GetCount(), 0U);
}

TEST_F(TearDown, AListenerMayReleaseItsOwnCall)
{
    Listener listener;
    ZRInstancePtr instance = framework.Target().ExecFunction("Work", {.pListener = &listener});
    // The release runs inside the delivery, so waiting for the listener to finish would mean
    // waiting for itself.
    listener.onReport = [&](CZRModuleInstance&, CZRTarget&) { instance.reset(); };
    EXPECT_TRUE(api.DispatchCallback(CZRModuleController::kWaitForever));
    // The reset joined the Worker, which wrote "Last" and posted its stop report on the way out.
    // That report and older ones still queued must be dropped with the call.
    EXPECT_FALSE(api.DispatchCallback(0));
    EXPECT_EQ(framework.Text("Last"), "true");
}

TEST_F(TearDown, ATargetOutlivesAStopThatAnotherThreadBegan)
{
    std::promise<void> stopping;
    std::promise<void> released;
    // Within Work only Child belongs to the Fake module, so the hook runs once, as a promise can
    // be set only once.
    framework.fake.onStop = [&](CZRModuleInstance&) {
        stopping.set_value();
        EXPECT_EQ(released.get_future().wait_for(kChanceToOvertake), std::future_status::timeout);
    };
    ZRTargetPtr target = api.CreateTarget();
    ZRInstancePtr instance = target->ExecFunction("Work", framework.ListeningOptions());

    const std::jthread holder([&] { instance.reset(); });
    stopping.get_future().wait();
    // Children are stopped before their parent, so while Child is held in the hook the Worker's
    // thread still runs and writes to this target. The reset must wait until the other thread's
    // stop is through.
    target.reset();
    released.set_value();
}

TEST_F(TearDown, AnInstanceOutlivesTheTargetThatIsAboutToStopIt)
{
    ZRInstancePtr second;
    std::future<void> release;
    framework.fake.onStop = [&](CZRModuleInstance& instance) {
        // The hook runs for both calls, but only the stop of First may start the release of
        // Second.
        if (instance.GetParams().GetPacketListName() != "First")
            return;
        release = std::async(std::launch::async, [&] { second.reset(); });
        // Stop still has Second ahead of it, so the other thread's reset must not destroy that
        // instance yet.
        EXPECT_EQ(release.wait_for(kChanceToOvertake), std::future_status::timeout);
    };
    const ZRInstancePtr first = framework.Start("Idle", "First");
    second = framework.Start("Idle", "Second");
    framework.Target().Stop();
    // Waits for the blocked release, which has to come free once Stop has returned.
    release.get();
}

// Holders release their calls while other threads stop a target and empty the list. Each listener is freed as
// soon as its release returns, so that a late callback shows under the sanitizers too.
TEST_F(TearDown, Storm)
{
    constexpr int kRounds = 60;
    constexpr int kCalls = 4;
    std::atomic<int> heard = 0;
    const std::jthread pump([&](const std::stop_token& stop) {
        // The destructor of the jthread requests the stop while the pump may be in an endless
        // wait, and the wake ends that wait.
        const std::stop_callback wake(stop, [&] { api.WakeDispatcher(); });
        while (!stop.stop_requested())
            api.DispatchCallback(CZRModuleController::kWaitForever);
    });

    for (int round = 0; round < kRounds; ++round) {
        const ZRTargetPtr unlisted = api.CreateTarget();
        // Calls 0 and 2 go to the unlisted target, which a thread stops, and calls 1 and 3 to the
        // listed one, which RemoveAll takes down.
        CZRTarget* const targets[] = {unlisted.get(), list.Add(api.CreateTarget())};
        std::promise<void> start;
        const std::shared_future<void> started = start.get_future();
        // Declared after the target and the promise, so the threads are joined at the end of each
        // round before either is gone.
        std::vector<std::jthread> threads;
        const int heardBefore = heard;

        for (int call = 0; call < kCalls; ++call) {
            auto listener = std::make_unique<Listener>();
            auto released = std::make_shared<std::atomic<bool>>(false);
            listener->onReport = [&heard, released](CZRModuleInstance& instance, CZRTarget& target) {
                ++heard;
                heard.notify_one();
                ZRWriteProperty(&target, "Heard", CZRVariant(instance.IsStopped()));
                // The holder sets this as soon as its reset has returned, so a report that comes
                // later fails here.
                EXPECT_FALSE(*released);
            };
            ZRInstancePtr instance = targets[call % 2]->ExecFunction("Work", {.pListener = listener.get()});
            threads.emplace_back([started, released, listener = std::move(listener),
                                  instance = std::move(instance)]() mutable {
                started.wait();
                instance.reset();
                *released = true;
                listener.reset();
            });
        }
        threads.emplace_back([&, started] {
            started.wait();
            unlisted->Stop();
        });

        // Holds the start back until at least one report of this round has been heard, so that the
        // releases meet a running delivery. If one came in since heardBefore was read, the wait
        // returns at once.
        heard.wait(heardBefore);
        start.set_value();
        list.RemoveAll();
    }
}

} // namespace
} // namespace zrcm
