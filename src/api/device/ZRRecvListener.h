#pragma once

#include "api/common/ZRAwaitedValue.h"
#include "api/device/ZRHandleSettings.h"
#include "framework/ZRHolders.h"
#include "framework/callback/ZRListeners.h"
#include "framework/model/ZRTarget.h"

#include <string>

namespace zrcm {

// A function of the definitions, and the packet list (a name or a whole document) that it is to run, and
// of what it reads what the caller is shown.
struct ZRFunctionCall
{
    std::string function;
    std::string packetList;
    ZRShownFields shown{};
};

// One run of a function on a device. Only the thread that owns the listener touches the running instance;
// other threads end the run through the stop token of AwaitEnd. Destroying the listener ends it too.
class CRecvListener final : public IZRFunctionListener
{
public:
    // Begins the target's exchange record and starts the function, or raises what the framework raises. The
    // modules get the settings' retries.
    CRecvListener(CZRTarget& target, const ZRFunctionCall& call, const CZRVirtualHandleSettingData& settings);

    // The status of the first report, which later ones do not change; nothing when the stop or the
    // deadline comes first. Either way the function has ended when this returns.
    std::optional<int32_t> AwaitEnd(const CZRStopToken& stop, ZRDeadline deadline);

    void OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override;
    void OnStop(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override;
    void OnTimeout(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) override;
    void OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo& report) override;

private:
    TZRAwaitedValue<int32_t> m_status;
    // Last, because releasing it waits for a report that is on its way to m_status.
    ZRInstancePtr m_instance;
};

} // namespace zrcm
