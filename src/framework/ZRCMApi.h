#pragma once

#include "framework/controller/ZRModuleController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace zrcm {

// Registers the library's protocol modules. The public interface defines it; the framework refers to it only
// as a default argument, so a program that registers modules of its own links without it.
void AddAllModuleStaticLibraries(CZRCMApi& api);

// The framework as the public interface sees it, one for each stream. It contains the controller, whose
// header describes the operations of the same name. Every object made through it is released before it goes.
class CZRCMApi
{
public:
    struct FeatureFlags
    {
        bool first;
        bool second;
    };

    CZRCMApi() : m_controller(*this) {}

    CZRModuleController& GetController() { return m_controller; }
    const CZRModuleController& GetController() const { return m_controller; }

    void Initialize(const CZRCMApiConfig* pConfig, IZRCustomCallbackIF* pCustomCallbackIF = nullptr,
                    const ZRModuleRegistration& registerModules = AddAllModuleStaticLibraries);
    void Terminate();
    void AddModuleStaticLibrary(std::string_view name, std::unique_ptr<CZRModule> module);

    // Starts a function without a target, whose answers go to the list and the listener until the returned
    // instance is stopped or released. A null listener raises `EZRInvalidParamException`.
    ZRInstancePtr Probe(IZRFunctionListener* pListener, CZRTargetList* pTargetList,
                        std::string_view packetListName = "Probe", std::string_view functionName = "Probe",
                        CZRModuleParamCollection* pInitParams = nullptr);
    uint32_t GetPacketCount(std::string_view functionName, std::string_view packetListName) const;
    static constexpr FeatureFlags GetFeatureFlags() { return {true, false}; }

    CZRXmlDocument* GetDefineNode(std::string_view name, bool create = false);
    CZRThreadSync& GetDocumentsLock() { return m_controller.GetDocumentsLock(); }

    CZRProperty& GetOptions() { return m_controller.GetOptions(); }
    void LockOptions() { m_controller.LockOptions(); }
    void UnlockOptions() { m_controller.UnlockOptions(); }
    CZRSubnetInfoList& GetSubnetInfoList() { return m_controller.GetSubnetInfoList(); }
    CZRMargeConditionList& GetMargeConditionList() { return m_controller.GetMargeConditionList(); }

    void SetConst(std::string_view name, std::optional<std::string_view> value,
                  std::string_view moduleName = {}, std::string_view instanceKey = {});
    // Empty when there is no such constant.
    CZRString GetConst(std::string_view name, std::string_view moduleName = {},
                       std::string_view instanceKey = {}) const;
    void EnableModule(std::string_view name, bool enable) { m_controller.EnableModule(name, enable); }
    void EnableFunction(std::string_view name, bool enable) { m_controller.EnableFunction(name, enable); }

    ZRTargetPtr CreateTarget() { return m_controller.CreateTarget(); }
    ZRTargetListPtr CreateTargetList() { return m_controller.CreateTargetList(); }
    ZRPropertyPtr CreateProperty(CZRProperty* pParent) { return m_controller.CreateProperty(pParent); }
    ZRPropertyCollectionPtr CreatePropertyCollection(CZRProperty* pOwner);

    void PostCallbackUser(std::unique_ptr<CZRCallbackInfo> record);
    void PostCallbackUser(CZRModuleInstance* pInstance, CZRTarget* pTarget, ZRCM_USER_CALLBACK pCallback,
                          int32_t callbackId, void* pCallbackParam, ZRFailure exception = {});
    // Withdraws the user callbacks with that parameter, for good.
    void RemoveCallbackInfo(void* pCallbackParam);
    bool DispatchCallback(int32_t waitMs) { return m_controller.DispatchCallback(waitMs); }
    void WakeDispatcher() { m_controller.WakeDispatcher(); }

private:
    CZRModuleController m_controller;
};

} // namespace zrcm
