#pragma once

#include "foundation/error/ZROperation.h"
#include "foundation/text/ZRString.h"
#include "framework/ZRHolders.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace zrcm {

class CZRCallbackInfo;
class CZRCMApi;
class CZRModuleInstance;
class CZRModuleParamCollection;
class CZRTarget;
class IZRFunctionListener;
class IZRProgressListener;

enum class ZRCallbackKind : uint32_t { Probe, Done, Stop, Timeout, Progress, Exception, User };

using ZRCM_USER_CALLBACK = void (*)(int32_t callbackId, void* pCallbackParam, CZRCallbackInfo* pInfo);

// One report on its way from a module thread to a listener. It owns its exception and borrows the rest.
class CZRCallbackInfo
{
public:
    CZRCallbackInfo() = default;
    CZRCallbackInfo(ZRCallbackKind kind, CZRModuleInstance* pInstance,
                    const CZRModuleParamCollection* pParams, CZRTarget* pTarget);
    // A copy carries no exception.
    CZRCallbackInfo(const CZRCallbackInfo& other) : m_fields(other.m_fields) {}
    CZRCallbackInfo& operator=(const CZRCallbackInfo& other);
    virtual ~CZRCallbackInfo() = default;

    ZRCallbackKind GetKind() const { return m_fields.kind; }
    void SetKind(ZRCallbackKind kind) { m_fields.kind = kind; }
    IZRFunctionListener* GetListener() const { return m_fields.pListener; }
    void SetListener(IZRFunctionListener* pListener) { m_fields.pListener = pListener; }
    IZRProgressListener* GetProgressListener() const { return m_fields.pProgressListener; }
    void SetProgressListener(IZRProgressListener* pListener) { m_fields.pProgressListener = pListener; }
    CZRCMApi* GetApi() const { return m_fields.pApi; }
    void SetApi(CZRCMApi* pApi) { m_fields.pApi = pApi; }
    CZRTarget* GetTarget() const { return m_fields.pTarget; }
    void SetTarget(CZRTarget* pTarget) { m_fields.pTarget = pTarget; }
    // For a target that nobody else holds. It passes to the function listener, or else goes with the record.
    void AdoptTarget(ZRTargetPtr target);

    // The call's top instance, whereas the module and instance names are those of the instance that posted.
    CZRModuleInstance* GetInstance() const { return m_fields.pInstance; }
    // Also takes the instance's two names; null empties them.
    void SetInstance(CZRModuleInstance* pInstance);
    // Takes the call's names, listeners, facade and top instance. Does nothing for null.
    void SetParams(const CZRModuleParamCollection* pParams);

    const CZRString& GetFunctionName() const { return m_fields.functionName; }
    void SetFunctionName(std::string_view name) { m_fields.functionName = name; }
    const CZRString& GetPacketListName() const { return m_fields.packetListName; }
    void SetPacketListName(std::string_view name) { m_fields.packetListName = name; }
    const CZRString& GetModuleName() const { return m_fields.moduleName; }
    void SetModuleName(std::string_view name) { m_fields.moduleName = name; }
    const CZRString& GetInstanceName() const { return m_fields.instanceName; }
    void SetInstanceName(std::string_view name) { m_fields.instanceName = name; }
    const CZRString& GetUserText() const { return m_fields.userText; }
    void SetUserText(std::string_view text) { m_fields.userText = text; }

    // Whether a probe's answer went into a target that the list already held.
    bool IsMarge() const { return m_fields.bMarge; }
    void SetMarge(bool bMarge) { m_fields.bMarge = bMarge; }
    EZRException* GetException() const { return m_exception.get(); }
    void SetException(ZRFailure exception) { m_exception = std::move(exception); }
    const CZRString& GetEventCode() const { return m_fields.eventCode; }
    void SetEventCode(std::string_view code) { m_fields.eventCode = code; }
    uint32_t GetProgressValue() const { return m_fields.progressValue; }
    void SetProgressValue(uint32_t value) { m_fields.progressValue = value; }

    void SetUserCallback(ZRCM_USER_CALLBACK pCallback, int32_t callbackId, void* pCallbackParam);
    void* GetUserCallbackParam() const { return m_fields.pCallbackParam; }

    // Calls whoever the record's kind is meant for, when there is one.
    virtual void Invoke();

private:
    struct Fields
    {
        ZRCallbackKind kind = ZRCallbackKind::User;
        IZRFunctionListener* pListener = nullptr;
        IZRProgressListener* pProgressListener = nullptr;
        CZRCMApi* pApi = nullptr;
        CZRModuleInstance* pInstance = nullptr;
        CZRTarget* pTarget = nullptr;
        CZRString functionName;
        CZRString packetListName;
        CZRString moduleName;
        CZRString instanceName;
        CZRString userText;
        bool bMarge = false;
        CZRString eventCode;
        uint32_t progressValue = 0;
        ZRCM_USER_CALLBACK pCallback = nullptr;
        int32_t callbackId = 0;
        void* pCallbackParam = nullptr;
    };

    Fields m_fields;
    ZRFailure m_exception;
    ZRTargetPtr m_adoptedTarget;
};

} // namespace zrcm
