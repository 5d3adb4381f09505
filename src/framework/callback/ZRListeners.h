#pragma once

#include <memory>

namespace zrcm {

class CZRCallbackInfo;
class CZRCMApi;
class CZRModuleInstance;
class CZRTarget;

// Hears how a function goes. It is called on the thread that dispatches callbacks, with no framework lock
// held. The instance is the call's top instance and the target may be null; both stay valid until the
// listener returns, unless it releases them itself, which it may. Once the instance's `Release` has
// returned, the listener hears nothing more of that call.
class IZRFunctionListener
{
public:
    virtual ~IZRFunctionListener() = default;

    virtual void OnProbe(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) {}
    virtual void OnDone(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) {}
    virtual void OnStop(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) {}
    virtual void OnTimeout(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) {}
    virtual void OnException(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) {}
};

// Hears a function's progress events, under the same terms.
class IZRProgressListener
{
public:
    virtual ~IZRProgressListener() = default;

    virtual void OnProgress(CZRCMApi*, CZRModuleInstance*, CZRTarget*, CZRCallbackInfo&) = 0;
};

// Takes over the delivery of callbacks, say to carry them to a thread of its own. It then has to honour
// withdrawals for the records that it still holds.
class IZRCustomCallbackIF
{
public:
    virtual ~IZRCustomCallbackIF() = default;

    virtual void Dispatch(std::unique_ptr<CZRCallbackInfo> record) = 0;
    virtual void RemoveCallbackInfo(CZRModuleInstance* pInstance, CZRTarget* pTarget,
                                    void* pCallbackParam) = 0;
};

} // namespace zrcm
