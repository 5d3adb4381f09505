#include "api/common/ZRCallbackPump.h"

#include "api/common/ZRResult.h"
#include "api/common/ZRThreadGroup.h"
#include "framework/ZRCMApi.h"
#include "framework/callback/ZRCallbackInfo.h"

namespace zrcm {
namespace {

// A user callback that owns its data, so that nothing leaks if it is never delivered.
class CZRPumpTask final : public CZRCallbackInfo
{
public:
    explicit CZRPumpTask(std::function<void()> task) : m_task(std::move(task)) {}

    void Invoke() override { m_task(); }

private:
    std::function<void()> m_task;
};

} // namespace

void CZRCallbackPump::Start(CZRThreadGroup& threads)
{
    threads.Start([this] { CallbackPumpThread(); });
}

void CZRCallbackPump::Stop()
{
    m_stopped = true;
    m_api.WakeDispatcher();
}

void CZRCallbackPump::Post(std::function<void()> task)
{
    m_api.PostCallbackUser(std::make_unique<CZRPumpTask>(std::move(task)));
}

void CZRCallbackPump::CallbackPumpThread()
{
    while (!m_stopped)
        ZRIgnoreFailure([&] { m_api.DispatchCallback(CZRModuleController::kWaitForever); });
}

} // namespace zrcm
