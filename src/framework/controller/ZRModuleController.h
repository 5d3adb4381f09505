#pragma once

#include "foundation/thread/ZRLock.h"
#include "framework/ZRApiObject.h"
#include "framework/ZRCMApiConfig.h"
#include "framework/ZRCallOptions.h"
#include "framework/ZRHolders.h"
#include "framework/callback/ZRCallbackQueue.h"
#include "framework/controller/ZRConstantTable.h"
#include "framework/definitions/ZRDefineLoader.h"
#include "framework/model/ZRMargeCondition.h"
#include "framework/model/ZRSubnetInfo.h"
#include "framework/module/ZRModInstanceInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zrcm {

class CZRScriptParams;
class CZRXmlDocument;
class IZRCustomCallbackIF;

// Creates the modules and hands each to `AddModuleStaticLibrary`.
using ZRModuleRegistration = std::function<void(CZRCMApi&)>;

// The core of the framework. It owns the modules, the definitions and the callback queue, turns function
// names into trees of module instances, and makes and deletes the data objects.
//
// `Initialize` and `Terminate` run while nothing else uses the controller. Everything else may be called from
// any thread. The controller's own lock ties instances to targets and targets to lists; docs/architecture.md
// has the lock order.
class CZRModuleController : public CZRLockableObject, public CZRApiObject
{
public:
    static constexpr int32_t kWaitForever = -1;

    explicit CZRModuleController(CZRCMApi& api);
    ~CZRModuleController() override;

    // Registers the modules, loads the definitions and reads the module mapping. Does nothing when the
    // controller is initialised, and starts afresh after a failure.
    void Initialize(const CZRCMApiConfig* pConfig, IZRCustomCallbackIF* pCustomCallbackIF,
                    const ZRModuleRegistration& registerModules);
    // Drops the queued callbacks, the modules, the constants and the definitions. Every instance has been
    // released before.
    void Terminate();

    // Replaces a module of that name, and ignores an empty name or a null module. For use during
    // `Initialize`.
    void AddModuleStaticLibrary(std::string_view name, std::unique_ptr<CZRModule> module);
    // The module, initialised by this call if need be, or null.
    CZRModule* GetModuleStaticLibrary(std::string_view name);
    void RemoveAllModuleStaticLibraries();

    // The definition document with that root element, or null. Documents change at run time, so whoever reads
    // or changes one holds `CZRThreadLock lock(controller.GetDocumentsLock())`, a leaf lock.
    CZRXmlDocument* GetDefineNode(std::string_view name, bool create = false);
    CZRThreadSync& GetDocumentsLock() const { return m_definitions.GetDocumentsLock(); }
    CZRScriptCollection& GetScriptCollection() const { return m_definitions.GetScriptCollection(); }

    // A tree for the caller's own use. Access to its entries is bracketed by the next two, which take and
    // release the controller's lock.
    CZRProperty& GetOptions();
    void LockOptions() { Lock(); }
    void UnlockOptions() { Unlock(); }

    CZRSubnetInfoList& GetSubnetInfoList() { return m_subnets; }
    CZRMargeConditionList& GetMargeConditionList() { return m_margeConditions; }

    // Sets a run-time constant in the most specific scope given; no value removes it. Here and in `GetConst`
    // an empty name raises `EZRInvalidParamException`.
    void SetConst(std::string_view name, std::optional<std::string_view> value,
                  std::string_view moduleName = {}, std::string_view instanceKey = {});
    // Looks in the instance's scope, in the module's (by default the instance's module) and in the common
    // one.
    std::optional<CZRString> GetConst(std::string_view name, std::string_view moduleName = {},
                                      std::string_view instanceKey = {}) const;
    // The definition with that full key, or null.
    const CZRModInstanceInfo* FindInstanceInfo(std::string_view key) const;

    // No instance is made from a definition whose module, short name or key is disabled.
    void EnableModule(std::string_view name, bool enable);
    void EnableFunction(std::string_view name, bool enable);
    bool IsEnabled(const CZRModInstanceInfo& info) const;

    // Builds a function's instance tree on the target, which may be null, and calls its top instance. With a
    // listener it returns the running instance; without one the call has ended and it returns null. An
    // unknown or disabled function raises `EZRNotExistException`.
    ZRInstancePtr ExecFunction(CZRTarget* pTarget, std::string_view functionName,
                               const ZRCallOptions& options = {});
    // Builds the tree without calling it. Null for a disabled function.
    ZRInstancePtr CreateModuleInstance(CZRTarget* pTarget, std::string_view functionName,
                                       const CZRModuleParamCollection* pInitParams = nullptr);
    // The number of packets that the function sends for the packet list; 0 for an unknown function.
    uint32_t GetPacketCount(std::string_view functionName, std::string_view packetListName) const;

    // Runs a definition script, which sees the instance and the target of `pParams`, and returns its answer:
    // true for an empty name, false for a script that is missing or fails.
    bool EvaluateScriptCondition(std::string_view scriptName, CZRModuleInstance* pInstance,
                                 CZRModuleParamCollection* pParams, const CZRScriptParams* pArgs = nullptr);

    // None returns null: a factory that does raises `EZRMemoryAllocException`.
    ZRTargetPtr CreateTarget();
    ZRTargetListPtr CreateTargetList();
    ZRPropertyPtr CreateProperty(CZRProperty* pParent);
    ZRPropertyCollectionPtr CreatePropertyCollection(CZRProperty* pOwner);
    // A property without a parent, bound to the "PropertyRoot" document when there is one.
    ZRPropertyPtr CreatePropertyRoot();

    // What the objects' `Release` operations come to. A failing step does not keep the object alive: the
    // first failure is passed on after the deletion.
    void DeleteModuleInstance(CZRModuleInstance* pInstance);
    void DeleteTarget(CZRTarget* pTarget, bool bRequestTargetList);
    void DeleteTargetList(CZRTargetList* pList);
    void DeleteProperty(CZRProperty* pProperty);
    void DeletePropertyCollection(CZRPropertyCollection* pCollection);

    // Queue a report for the listeners of `params`. It is dropped when the call or the target is being
    // released. The poster holds no target's and no list's lock.
    void PostCallbackProbe(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                           CZRTarget* pTarget, bool bMarge);
    // For a target that is in no list. The listener releases it, or the queue if it never gets there.
    void PostCallbackProbe(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                           ZRTargetPtr target);
    void PostCallbackDone(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                          CZRTarget* pTarget);
    void PostCallbackStop(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                          CZRTarget* pTarget);
    void PostCallbackTimeout(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                             CZRTarget* pTarget);
    void PostCallbackProgress(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                              CZRTarget* pTarget, std::string_view eventCode, uint32_t progressValue);
    void PostCallbackException(CZRModuleInstance& instance, const CZRModuleParamCollection& params,
                               CZRTarget* pTarget, ZRFailure exception);
    // Queue a call of a plain function, or a record of the caller's making. An instance named here is a top
    // one.
    void PostCallbackUser(CZRModuleInstance* pInstance, CZRTarget* pTarget, ZRCM_USER_CALLBACK pCallback,
                          int32_t callbackId, void* pCallbackParam, ZRFailure exception = {});
    void PostCallbackUser(std::unique_ptr<CZRCallbackInfo> record);

    // Delivers the oldest callback on the calling thread, after waiting up to `waitMs` for one, and says
    // whether there was one. A listener's failure passes out, and the queue goes on.
    bool DispatchCallback(int32_t waitMs);
    // Ends the wait of `DispatchCallback` that is under way, or else the next one. To end a pump, set its end
    // flag and then call this.
    void WakeDispatcher() { m_callbacks.Wake(); }

    // Discards the callbacks that name any of the three (null names nothing), and refuses further ones until
    // `UnlockCallbackInfo`; releasing an instance or a target ends its block too. When another thread is
    // delivering such a callback this waits for it, so the caller holds no lock that a listener takes.
    void RemoveCallbackInfo(CZRModuleInstance* pInstance, CZRTarget* pTarget, void* pCallbackParam);
    void UnlockCallbackInfo(CZRModuleInstance* pInstance, CZRTarget* pTarget, void* pCallbackParam);

protected:
    // A hook between the loading of the definitions and the reading of the mapping.
    virtual void LoadPropertyRoot() {}

private:
    using NameSet = std::set<std::string, std::less<>>;

    enum class State { Empty, PartlyLoaded, Initialized };

    void UseDefaultFactories();
    void AdoptFactories();
    void LoadDefinitions();
    void InitModule(CZRModule& module);
    void DeleteModule(std::unique_ptr<CZRModule> module);

    // Constants found in `element` belong to the instance when `pParent` has a key, else to `moduleName`,
    // else to all. Instances found there become children of `pParent`, and are ignored without one.
    void LoadModuleMapping(std::string_view moduleName, CZRModInstanceInfo* pParent,
                           const CZRXmlElement& element);
    void LoadInstance(CZRModInstanceInfo& parent, const CZRXmlElement& element);
    void LoadConst(const CZRXmlElement& element, std::string_view moduleName, std::string_view instanceKey);
    std::optional<CZRString> FindConst(std::string_view name, std::string_view moduleName,
                                       std::string_view instanceKey) const;
    void SetEnabled(NameSet& disabled, std::string_view name, bool enable);

    ZRInstancePtr BuildInstance(CZRTarget* pTarget, std::string_view functionName,
                                const CZRModuleParamCollection* pInitParams);
    static void Attach(CZRModuleInstance& instance, CZRTarget* pTarget);
    void Detach(CZRModuleInstance& instance);
    bool TakeFromList(CZRTarget& target);

    void PostCallback(ZRCallbackKind kind, CZRModuleInstance* pPoster,
                      const CZRModuleParamCollection* pParams, CZRTarget* pTarget,
                      const std::function<void(CZRCallbackInfo&)>& addDetails = {});

    CZRCMApiConfig m_config;
    State m_state = State::Empty;
    ZRTargetFactory m_targetFactory;
    ZRTargetListFactory m_targetListFactory;
    ZRPropertyFactory m_propertyFactory;
    ZRPropertyCollectionFactory m_collectionFactory;

    // These stand still between `Initialize` and `Terminate`, and are read without a lock.
    CZRDefineLoader m_definitions;
    CZRXmlDocument* m_propertyRoot = nullptr;
    std::map<std::string, std::unique_ptr<CZRModule>, std::less<>> m_modules;
    CZRModInstanceInfo m_functions;
    std::map<std::string, const CZRModInstanceInfo*, std::less<>> m_instanceInfos;
    IZRCustomCallbackIF* m_customCallbacks = nullptr;

    CZRCallbackQueue m_callbacks;
    CZRSubnetInfoList m_subnets;
    CZRMargeConditionList m_margeConditions;

    // A leaf lock for the members below it.
    mutable CZRThreadSync m_constantsLock;
    CZRConstantTable m_constants;
    NameSet m_disabledModules;
    NameSet m_disabledFunctions;
    ZRPropertyPtr m_options;
};

} // namespace zrcm
